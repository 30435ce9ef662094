/*
 * Runs the copy on the caller's thread, and always answers Finished.
 */
#include "fileops/copyrunner.h"

#include "fileops/copyprogress.h"

CopyRunner::End DirectCopyRunner::run(const QString &, const std::function<void(CopyProgress &)> &copy)
{
    CopyProgress progress;
    copy(progress);
    return End::Finished;
}
