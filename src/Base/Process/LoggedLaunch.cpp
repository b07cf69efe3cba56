#include "Base/Process/LoggedLaunch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Base {

namespace {

constexpr int loggedLaunchPollMilliseconds = 250;

struct LoggedLaunchWatch {
    explicit LoggedLaunchWatch(const Logger& logger)
        : log(logger)
    {
    }

    pid_t pid = -1;
    FileDescriptor output;
    FileDescriptor exit;
    Logger log;
    QString program;
    QStringList arguments;
    std::function<void(LoggedLaunch::Ending)> done;
};

// A file in memory the child writes into, as large as what is kept and
// sealed there: a write past it fails in the child, nothing grows.
FileDescriptor loggedLaunchOutputFile()
{
    FileDescriptor file(::memfd_create("tessary-child-output", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!file.isValid())
        return file;
    if (::ftruncate(file.get(), LoggedLaunch::keptBytes) != 0
        || ::fcntl(file.get(), F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0)
        return FileDescriptor();
    return file;
}

// What the child wrote: the child's streams share our descriptor's offset.
QByteArray loggedLaunchWritten(int file)
{
    if (file < 0)
        return {};
    const off_t end = ::lseek(file, 0, SEEK_CUR);
    if (end <= 0)
        return {};
    QByteArray bytes(qsizetype(std::min<off_t>(end, LoggedLaunch::keptBytes)), '\0');
    const ssize_t read = ::pread(file, bytes.data(), size_t(bytes.size()), 0);
    bytes.truncate(read > 0 ? qsizetype(read) : 0);
    return bytes;
}

// Reaps the child once it has exited; false while it still runs.
bool loggedLaunchFinish(LoggedLaunchWatch& watch)
{
    int raw = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(watch.pid, &raw, WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == 0)
        return false;
    LoggedLaunch::Ending ending;
    // Reaped elsewhere (ECHILD): how it ended is not known, so it is not
    // called a failure.
    if (reaped == watch.pid) {
        ending.signalled = WIFSIGNALED(raw);
        ending.status = ending.signalled ? WTERMSIG(raw) : WEXITSTATUS(raw);
    }
    for (const QString& line : LoggedLaunch::lines(loggedLaunchWritten(watch.output.get()), watch.arguments))
        watch.log.info("{}: {}", pub(watch.program), pub(line));
    if (!ending.succeeded())
        watch.log.notice("{} ended with {} {}", pub(watch.program),
                         pub(ending.signalled ? QStringLiteral("signal") : QStringLiteral("status")), ending.status);
    if (watch.done)
        watch.done(ending);
    return true;
}

// Waits for the exit on the process descriptor, or by looking now and then
// where the kernel has none.
void loggedLaunchWatch(std::shared_ptr<LoggedLaunchWatch> watch)
{
    QObject* owner = QCoreApplication::instance();
    if (watch->exit.isValid()) {
        auto* notifier = new QSocketNotifier(watch->exit.get(), QSocketNotifier::Read, owner);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, watch] {
            if (!loggedLaunchFinish(*watch))
                return;
            notifier->setEnabled(false);
            notifier->deleteLater();
        });
        return;
    }
    auto* timer = new QTimer(owner);
    timer->setInterval(loggedLaunchPollMilliseconds);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, watch] {
        if (!loggedLaunchFinish(*watch))
            return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

} // namespace

bool LoggedLaunch::start(ChildProcess::Launch launch, const Logger& log, std::function<void(Ending)> done, int* failure)
{
    auto watch = std::make_shared<LoggedLaunchWatch>(log);
    watch->program = QFileInfo(launch.executable).fileName();
    watch->arguments = launch.arguments;
    watch->done = std::move(done);
    watch->output = loggedLaunchOutputFile();
    // Without a file in memory the output goes nowhere, never to our streams.
    launch.output = watch->output.isValid() ? ChildProcess::Stream::file : ChildProcess::Stream::null;
    launch.error = watch->output.isValid() ? ChildProcess::Stream::sameAsOutput : ChildProcess::Stream::null;
    launch.outputFile = watch->output.get();
    const std::optional<pid_t> pid = ChildProcess::startDetached(launch, failure);
    if (!pid)
        return false;
    watch->pid = *pid;
    watch->exit.reset(int(::syscall(SYS_pidfd_open, *pid, 0)));
    loggedLaunchWatch(std::move(watch));
    return true;
}

QStringList LoggedLaunch::lines(const QByteArray& output, const QStringList& arguments)
{
    QStringList hidden;
    for (const QString& argument : arguments) {
        if (argument.size() < 3 || argument.startsWith(u'-'))
            continue;
        hidden << argument;
        if (argument.startsWith(u'/'))
            hidden << QUrl::fromLocalFile(argument).toString(QUrl::FullyEncoded) << QUrl::fromLocalFile(argument).toString();
    }
    // Longest first, so a file address is hidden whole before its path is.
    std::sort(hidden.begin(), hidden.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList kept;
    int more = 0;
    for (QString line : QString::fromUtf8(output).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (kept.size() == loggedLines) {
            ++more;
            continue;
        }
        for (const QString& argument : std::as_const(hidden))
            line.replace(argument, QStringLiteral("<argument>"));
        kept.append(line);
    }
    if (more > 0)
        kept.append(QStringLiteral("(%1 more lines)").arg(more));
    return kept;
}

} // namespace Base
