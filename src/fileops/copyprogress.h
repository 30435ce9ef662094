#pragma once

#include <QtGlobal>

#include <atomic>
#include <chrono>

// What a copy running on one thread shares with the thread that watches it: how much there
// is to copy, how much is done, and whether it is to stop. Every member may be called from
// either thread.
class CopyProgress
{
public:
    struct Amount
    {
        qint64 files = 0; // files and links; folders are not counted
        qint64 bytes = 0;
    };

    // Asks the copy to stop; it does at the next file or the next few megabytes, and leaves
    // nothing of itself behind.
    void cancel() { m_cancelled.store(true); }
    bool isCancelled() const { return m_cancelled.load(); }

    Amount total() const { return {m_totalFiles.load(), m_totalBytes.load()}; }
    Amount done() const { return {m_filesDone.load(), m_bytesDone.load()}; }

    // The copy's side.
    void setTotal(const Amount &total);
    void addBytes(qint64 bytes) { m_bytesDone.fetch_add(bytes); }
    // Counts a file as done, then waits out the pause after each file, if one is set.
    void fileDone();

    // Makes the copy wait this long after each file (cut short by a cancel), so that a test
    // can watch a copy of a few files and cancel it half way. Zero, the default, waits not
    // at all.
    void setPauseAfterEachFile(std::chrono::milliseconds pause) { m_pause = pause; }

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<qint64> m_totalFiles{0};
    std::atomic<qint64> m_totalBytes{0};
    std::atomic<qint64> m_filesDone{0};
    std::atomic<qint64> m_bytesDone{0};
    std::chrono::milliseconds m_pause{0};
};
