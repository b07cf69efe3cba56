#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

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
    // The property's value as xfconf-query prints it; nothing when unset.
    std::optional<QString> get(const QString& channel, const QString& property);
    void stall();
    // Lets a stalled daemon go on with SIGCONT, answering what waited.
    void resume();

private:
    QString m_busAddress;
    QTemporaryDir m_config;
    QProcess m_daemon;
    QString m_problem;
    bool m_stalled = false;
};
