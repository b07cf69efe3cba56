#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QSocketNotifier;
class QTimer;

namespace Base {
class ChildProcess;
}

namespace Features::Homebrew {

// One brew command running for the person: its output and error on one
// pipe, read as it comes on the thread that made it, and its end. At the end
// only what already waits in the pipe is taken: a child of brew that keeps
// the pipe open does not hold the end back.
class HomebrewCommand : public QObject {
    Q_OBJECT
public:
    // Nothing when it cannot start; `failure` then holds errno.
    static std::unique_ptr<HomebrewCommand> start(const QString& executable, const QStringList& arguments,
        const QHash<QString, QString>& environment, int* failure);
    ~HomebrewCommand() override;

    // SIGTERM to brew's process group.
    void terminate();

signals:
    void outputRead(const QByteArray& chunk);
    // Once: the exit code, or the signal that ended it.
    void finished(int status, bool signalled);

private:
    explicit HomebrewCommand(std::unique_ptr<Base::ChildProcess> child);
    void drain();
    void exited();

    std::unique_ptr<Base::ChildProcess> m_child;
    QSocketNotifier* m_output = nullptr;
    QSocketNotifier* m_exit = nullptr;
    QTimer* m_exitPoll = nullptr; // only where the kernel has no process descriptors
    bool m_finished = false;
};

} // namespace Features::Homebrew
