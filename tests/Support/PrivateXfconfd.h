#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Xfce's settings daemon itself on a test's bus, its channels in a
// temporary folder, ended with it. `stall` stops it with SIGSTOP, as a hung
// or busy daemon behaves: calls to it are taken by the bus and never
// answered.
class PrivateXfconfd {
public:
    explicit PrivateXfconfd(const QString& busAddress);
    ~PrivateXfconfd();

    bool isRunning() const { return m_problem.isEmpty(); }
    static bool isInstalled();
    QString problem() const { return m_problem; }
    // Sets a property through xfconf-query, as the desktop's settings do.
    bool set(const QString& channel, const QString& property, const QString& type, const QString& value);
    void stall();

private:
    QString m_busAddress;
    QTemporaryDir m_config;
    QProcess m_daemon;
    QString m_problem;
    bool m_stalled = false;
};
