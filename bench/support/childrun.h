#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One run of a start-up benchmark program (bench/programs): started, read and waited for by hand,
// so the start is timed from just before the process exists and its peak memory is known.
struct ChildRun
{
    bool shown = false;      // the program said its main window was painted
    qint64 startToShown = 0; // nanoseconds from just before starting it to that moment
    long peakKiB = 0;        // its largest resident set until then, as it said (VmHWM)
    long maxRssKiB = 0;      // getrusage's ru_maxrss: includes the spawning parent's peak
    int exitStatus = -1;     // as waitpid reports it
    QByteArray output;       // what it wrote on standard output and error

    static ChildRun run(const QString &program, const QProcessEnvironment &environment,
                        const QStringList &arguments = {});
};
