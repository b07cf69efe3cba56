#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class QSocketNotifier;

namespace Base {
class ChildProcess;
}

namespace Features::Scripts {

// One run of a user script, always set up the same way: the file itself is
// the program (no shell), the arguments go unchanged, the home folder is the
// working directory, the input is the null device, TESSARY is 1 and PATH the
// login shell's when known. It runs in a group of its own, so a stop reaches
// everything it started. Its streams are read without blocking on the thread
// that made it.
class ScriptProcess : public QObject {
    Q_OBJECT
public:
    enum class ErrorStream { withOutput, apart, discarded };

    struct Start {
        QString script;
        QStringList arguments;
        std::optional<QString> path;
        ErrorStream error = ErrorStream::withOutput;
    };

    // How long a stopped script has before its group is killed, and how long
    // a finished one's streams may stay open (a background child holding
    // them) before they are let go.
    static constexpr int killAfterMilliseconds = 1000;
    static constexpr int streamGraceMilliseconds = 100;

    // Nothing when it cannot start; `failure` then holds errno.
    static std::unique_ptr<ScriptProcess> start(const Start& start, int* failure);
    ~ScriptProcess() override;

    // SIGTERM to the group; SIGKILL a second later if it has not ended.
    void stop();
    bool hasExited() const { return m_exited; }

signals:
    void outputRead(const QByteArray& chunk);
    void errorRead(const QByteArray& chunk);
    // Once, when it has exited and its streams have ended or been let go:
    // the exit code, or the signal that ended it. Delete it later, not here.
    void finished(int status);

private:
    explicit ScriptProcess(std::unique_ptr<Base::ChildProcess> child);
    QSocketNotifier* watch(int descriptor, bool isOutput);
    void drain(QSocketNotifier*& notifier, bool isOutput);
    static void letGo(QSocketNotifier*& notifier);
    void exited();
    void finishIfDone(bool lettingGo);

    std::unique_ptr<Base::ChildProcess> m_child;
    QSocketNotifier* m_output = nullptr;
    QSocketNotifier* m_error = nullptr;
    QSocketNotifier* m_exit = nullptr;
    QTimer m_kill;
    QTimer m_grace;
    QTimer m_exitPoll; // only where the kernel has no process descriptors
    bool m_exited = false;
    bool m_finished = false;
};

} // namespace Features::Scripts
