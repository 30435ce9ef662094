/*
 * Shares copy counts between threads through atomics. The files total and the bytes total are
 * stored one after the other, so a reader may see one updated before the other.
 */
#include "fileops/copyprogress.h"

#include <thread>

void CopyProgress::setTotal(const Amount &total)
{
    m_totalFiles.store(total.files);
    m_totalBytes.store(total.bytes);
}

void CopyProgress::fileDone()
{
    m_filesDone.fetch_add(1);
    if (m_pause.count() <= 0)
        return;
    const auto until = std::chrono::steady_clock::now() + m_pause;
    // Sleeps in steps of at most 5 ms, so a cancel cuts the pause short.
    while (!isCancelled() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(5), until - std::chrono::steady_clock::now()));
}
