#include "Base/Process/ChildProcess.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace Base {

namespace {

std::vector<std::string> environmentFor(const ChildProcess::Launch& launch)
{
    QHash<QString, QString> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        const QString text = QString::fromLocal8Bit(*entry);
        const qsizetype equals = text.indexOf(u'=');
        if (equals > 0)
            variables.insert(text.left(equals), text.mid(equals + 1));
    }
    if (launch.environment) {
        for (auto it = launch.environment->cbegin(); it != launch.environment->cend(); ++it)
            variables.insert(it.key(), it.value());
    }
    for (const QString& key : launch.removing)
        variables.remove(key);

    std::vector<std::string> result;
    result.reserve(size_t(variables.size()));
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        result.push_back((it.key() + u'=' + it.value()).toLocal8Bit().toStdString());
    return result;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

struct Pipe {
    FileDescriptor read;
    FileDescriptor write;
    bool open()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return false;
        read.reset(ends[0]);
        write.reset(ends[1]);
        return true;
    }
    void close()
    {
        read.reset();
        write.reset();
    }
};

// A descriptor that becomes readable when the process exits.
FileDescriptor openProcessDescriptor(pid_t pid)
{
    return FileDescriptor(int(::syscall(SYS_pidfd_open, pid, 0)));
}

void setNonBlocking(int descriptor)
{
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

// Connects a standard stream of the child: to the null device, to a file of
// ours, or to its end of a fresh pipe.
bool planStream(posix_spawn_file_actions_t* actions, ChildProcess::Stream stream, int target, Pipe& pipe, int file)
{
    if (stream == ChildProcess::Stream::sameAsOutput)
        return target == 2 && posix_spawn_file_actions_adddup2(actions, 1, 2) == 0;
    if (stream == ChildProcess::Stream::file)
        return target != 0 && file >= 0 && posix_spawn_file_actions_adddup2(actions, file, target) == 0;
    if (stream == ChildProcess::Stream::null)
        return posix_spawn_file_actions_addopen(actions, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY, 0) == 0;
    if (!pipe.open())
        return false;
    const FileDescriptor& childEnd = target == 0 ? pipe.read : pipe.write;
    return posix_spawn_file_actions_adddup2(actions, childEnd.get(), target) == 0;
}

// Starts the program with its streams planned into `pipes`; gives 0 or the
// error. `sessionFlag` puts the child in a group of its own, or a session of
// its own for a program that must outlive us.
int spawn(const ChildProcess::Launch& launch, short sessionFlag, std::array<Pipe, 3>& pipes, pid_t* pid)
{
    const QByteArray executable = QFile::encodeName(launch.executable);
    if (executable.isEmpty() || executable[0] != '/')
        return ENOENT;

    std::vector<std::string> arguments{executable.toStdString()};
    for (const QString& argument : launch.arguments)
        arguments.push_back(argument.toLocal8Bit().toStdString());
    std::vector<std::string> environment = environmentFor(launch);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t allSignals, noSignals;
    sigfillset(&allSignals);
    sigemptyset(&noSignals);
    posix_spawnattr_setflags(&attributes, short(sessionFlag | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigdefault(&attributes, &allSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);

    const std::array<ChildProcess::Stream, 3> streams{launch.input, launch.output, launch.error};
    bool planned = true;
    for (int target = 0; target < 3 && planned; ++target)
        planned = planStream(&actions, streams[size_t(target)], target, pipes[size_t(target)], launch.outputFile);
    if (planned && !launch.currentDirectory.isEmpty())
        planned = posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(launch.currentDirectory).constData()) == 0;
    if (planned)
        planned = posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;

    const int spawnError = planned ? posix_spawn(pid, argv[0], &actions, &attributes, argv.data(), envp.data()) : EINVAL;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawnError != 0) {
        for (Pipe& pipe : pipes)
            pipe.close();
    }
    return spawnError;
}

} // namespace

std::unique_ptr<ChildProcess> ChildProcess::start(const Launch& launch, int* failure)
{
    std::array<Pipe, 3> pipes;
    pid_t pid = -1;
    if (const int error = spawn(launch, launch.ownGroup ? POSIX_SPAWN_SETPGROUP : 0, pipes, &pid); error != 0) {
        if (failure)
            *failure = error;
        return nullptr;
    }

    std::unique_ptr<ChildProcess> child(new ChildProcess);
    child->m_pid = pid;
    child->m_exit = openProcessDescriptor(pid);
    // Keep our ends, non-blocking; the child's ends are its own now.
    auto keep = [](Pipe& pipe, bool ourEndIsWrite) {
        if (!pipe.read.isValid())
            return FileDescriptor();
        FileDescriptor ours = std::move(ourEndIsWrite ? pipe.write : pipe.read);
        pipe.close();
        setNonBlocking(ours.get());
        return ours;
    };
    child->m_input = keep(pipes[0], true);
    child->m_output = keep(pipes[1], false);
    child->m_error = keep(pipes[2], false);
    return child;
}

std::optional<pid_t> ChildProcess::startDetached(Launch launch, int* failure)
{
    const auto kept = [](Stream stream) {
        return stream == Stream::file || stream == Stream::sameAsOutput ? stream : Stream::null;
    };
    launch.input = Stream::null;
    launch.output = launch.output == Stream::file ? Stream::file : Stream::null;
    launch.error = launch.output == Stream::file ? kept(launch.error) : Stream::null;
    std::array<Pipe, 3> pipes;
    pid_t pid = -1;
    if (const int error = spawn(launch, POSIX_SPAWN_SETSID, pipes, &pid); error != 0) {
        if (failure)
            *failure = error;
        return std::nullopt;
    }
    return pid;
}

ChildProcess::~ChildProcess()
{
    if (!m_status) {
        signalGroup(SIGKILL);
        reap();
    }
}

void ChildProcess::closeInput()
{
    m_input.reset();
}

void ChildProcess::reap()
{
    if (m_status)
        return;
    int raw = 0;
    pid_t result;
    do {
        result = ::waitpid(m_pid, &raw, 0);
    } while (result < 0 && errno == EINTR);
    if (result == m_pid) {
        m_signalled = WIFSIGNALED(raw);
        m_status = m_signalled ? WTERMSIG(raw) : WEXITSTATUS(raw);
    }
    else
        m_status = -1; // not ours any more; nothing left to reap
}

bool ChildProcess::hasExited() const
{
    if (m_status)
        return true;
    siginfo_t info{};
    if (::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return errno != EINTR;
    return info.si_pid != 0;
}

void ChildProcess::signalGroup(int signal)
{
    if (m_status)
        return;
    // Unreaped, the child keeps its id and its group's id from being reused.
    ::kill(-m_pid, signal);
    // A child still in its group has had the signal once: a second would be
    // taken as a second request by programs that force their end on it.
    if (::getpgid(m_pid) != m_pid)
        ::kill(m_pid, signal);
}

} // namespace Base
