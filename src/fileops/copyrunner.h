#pragma once

#include <QString>

#include <functional>

class CopyProgress;

// Runs the copy of a theme operation: the window's runner moves it off the thread that
// paints, shows its progress and offers Cancel; DirectCopyRunner runs it in place.
class CopyRunner
{
public:
    enum class End { Finished, Cancelled };

    virtual ~CopyRunner() = default;

    // Calls `copy` with the progress it reports to and checks for a cancel, and returns once it
    // has returned. `itemName` names what is copied, for the progress window. Answers Cancelled
    // when the copy was asked to stop; a cancel that came after its last step leaves the copy
    // whole, so what the copy itself answered still decides whether it was made.
    virtual End run(const QString &itemName, const std::function<void(CopyProgress &)> &copy) = 0;
};

// Runs the copy on the calling thread, which waits for it; nothing cancels it.
class DirectCopyRunner : public CopyRunner
{
public:
    End run(const QString &itemName, const std::function<void(CopyProgress &)> &copy) override;
};
