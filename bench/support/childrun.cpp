/*
 * Starts a benchmark program with posix_spawn under the given environment and arguments, gathers
 * its standard output and error through one pipe until it closes, and reaps it with wait4 for its
 * status and resource use. It then takes the start-to-shown time and peak memory from the "shown"
 * line the probe prints. The start moment is read on CLOCK_MONOTONIC just before spawning, the
 * clock the child prints, so the difference spans spawn to first paint.
 */
#include "childrun.h"

#include <QByteArrayList>

#include <cerrno>
#include <ctime>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

qint64 monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

ChildRun ChildRun::run(const QString &program, const QProcessEnvironment &environment,
                       const QStringList &arguments)
{
    ChildRun result;
    int out[2];
    // On a failed pipe the result is returned as made, with shown false.
    if (pipe(out) != 0)
        return result;

    const QByteArray path = program.toLocal8Bit();
    QByteArrayList variables;
    const QStringList keys = environment.keys();
    for (const QString &key : keys)
        variables.append((key + QLatin1Char('=') + environment.value(key)).toLocal8Bit());
    // The pointers point into the byte arrays above, which must stay alive until posix_spawn has
    // copied them.
    std::vector<char *> envp;
    for (QByteArray &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    QByteArrayList words{path};
    for (const QString &argument : arguments)
        words.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    // The child closes the read end, so only the parent holds it.
    posix_spawn_file_actions_addclose(&actions, out[0]);

    const qint64 start = monotonicNow();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that read sees end of file once the child and its
    // descendants close theirs.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        result.output = "cannot start " + path;
        return result;
    }

    char buffer[4096];
    for (;;) {
        // A read interrupted by a signal is retried; end of file or any other error stops the
        // loop.
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got > 0)
            result.output.append(buffer, got);
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(out[0]);

    rusage usage{};
    int status = 0;
    // Retried on interruption so the child is always reaped and its usage filled in.
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.exitStatus = status;
    result.maxRssKiB = usage.ru_maxrss;

    // The programs print "shown <CLOCK_MONOTONIC nanoseconds> <peak KiB>" once their main window
    // is painted.
    const QByteArrayList lines = result.output.split('\n');
    for (const QByteArray &line : lines) {
        const QByteArrayList fields = line.trimmed().split(' ');
        // A later "shown" line overwrites an earlier one; a peak of zero or below, such as the
        // probe's -1, is rejected.
        if (fields.size() == 3 && fields.at(0) == "shown") {
            bool ok = false, peakOk = false;
            const qint64 at = fields.at(1).toLongLong(&ok);
            const long peak = fields.at(2).toLong(&peakOk);
            if (ok && peakOk && peak > 0) {
                result.shown = true;
                // Start 1,000,000,000 ns and shown 1,350,000,000 ns give 350,000,000 ns.
                result.startToShown = at - start;
                result.peakKiB = peak;
            }
        }
    }
    return result;
}
