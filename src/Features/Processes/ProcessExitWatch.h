#pragma once

#include <QObject>

#include <functional>

namespace Features::Processes {

// Tells once, on the GUI thread, whether a process ended within a time: the
// process is held by a pidfd, which becomes readable when it exits, so a pid
// taken meanwhile by another process cannot pass for it. Deletes itself
// after telling.
class ProcessExitWatch : public QObject {
    Q_OBJECT
public:
    // A process that has already gone counts as ended at once.
    static void watch(qint32 pid, double seconds, std::function<void(bool ended)> told);

private:
    ProcessExitWatch(int pidfd, double seconds, std::function<void(bool)> told);
    ~ProcessExitWatch() override;
    void tell(bool ended);

    int m_pidfd;
    std::function<void(bool)> m_told;
};

} // namespace Features::Processes
