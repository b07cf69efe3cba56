#pragma once

#include "Base/Files/FileDescriptor.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <sys/types.h>

namespace Base {

// One outside program started by us. The child runs in a process group of its
// own (unless the launch keeps it in ours), inherits no descriptor but its three standard ones and starts with
// default signal handling. It is only ever signalled while not yet reaped, so
// a reused process id can never receive our signal, and it is always reaped:
// dropping a running child kills its group and waits for it.
class ChildProcess {
public:
    // sameAsOutput, for the error stream only: one pipe carries both, in
    // the order they were written. file, for output and error: into
    // `outputFile`, a descriptor of ours that stays open as long as we need it.
    enum class Stream { null, pipe, sameAsOutput, file };

    struct Launch {
        QString executable;
        QStringList arguments = {};
        // Keys set or replaced in the inherited environment.
        std::optional<QHash<QString, QString>> environment = {};
        // Keys deleted from the inherited environment; deletion wins.
        QStringList removing = {};
        QString currentDirectory = {};
        Stream input = Stream::null;
        Stream output = Stream::null;
        Stream error = Stream::null;
        int outputFile = -1;
        // False: the child stays in our own process group, so that whatever
        // ends our group ends it too (a helper's own tools go with the
        // helper). signalGroup() then reaches the child alone.
        bool ownGroup = true;
    };

    // Nothing when the program cannot be started; `failure` then holds errno.
    static std::unique_ptr<ChildProcess> start(const Launch& launch, int* failure = nullptr);

    // Starts a program that is to outlive us, in a session of its own with its
    // input on the null device and its output and error there too unless they
    // go to `outputFile`. We never signal it; its id is given for callers that
    // wait for it. Nothing when it cannot be started.
    static std::optional<pid_t> startDetached(Launch launch, int* failure = nullptr);

    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // Our ends of the pipes; -1 for streams that are not piped or were closed.
    int inputDescriptor() const { return m_input.get(); }
    int outputDescriptor() const { return m_output.get(); }
    int errorDescriptor() const { return m_error.get(); }
    // Becomes readable when the program has exited; -1 where the kernel has no
    // process descriptors.
    int exitDescriptor() const { return m_exit.get(); }

    void closeInput();

    // True once the program has exited. Does not reap it: until `reap`, the
    // exited child still holds its id and its group's id.
    bool hasExited() const;
    // Sends `signal` once to the child's process group and to the child,
    // should it have left the group, only while it has not been reaped.
    void signalGroup(int signal);
    // Blocks until the program has exited and collects its status.
    void reap();

    // The exit code, or the signal number when a signal ended it.
    std::optional<int> status() const { return m_status; }
    // Whether an uncaught signal ended it, once reaped.
    bool wasSignalled() const { return m_signalled; }

private:
    ChildProcess() = default;

    pid_t m_pid = -1;
    FileDescriptor m_input;
    FileDescriptor m_output;
    FileDescriptor m_error;
    FileDescriptor m_exit;
    std::optional<int> m_status;
    bool m_signalled = false;
};

} // namespace Base
