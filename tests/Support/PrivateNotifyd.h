#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// Xfce's notification daemon itself (xfce4-notifyd) on a test's bus and
// display, ended with it. `stall` stops it with SIGSTOP, as a hung daemon
// behaves: the bus takes each call and no answer comes; `resume` lets it go on.
class PrivateNotifyd {
public:
    PrivateNotifyd(const QString& busAddress, const QProcessEnvironment& display);
    ~PrivateNotifyd();

    bool isRunning() const { return m_problem.isEmpty(); }
    static bool isInstalled();
    QString problem() const { return m_problem; }
    void stall();
    void resume();

private:
    QProcess m_daemon;
    QString m_problem;
    bool m_stalled = false;
};
