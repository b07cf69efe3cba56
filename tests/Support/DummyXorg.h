#pragma once

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

struct xcb_connection_t;

// A private Xorg on the dummy video driver with two lit outputs, DUMMY0
// (1024x768 at 0,0) and DUMMY1 (800x600 to its right): unlike Xvfb it has
// RandR outputs with their own CRTCs and gamma ramps. Stopped when the
// object goes. Tests skip where Xorg or xrandr is not installed, and fail
// where they are and it does not start (REQUIRE_SERVER).
class DummyXorg {
public:
    DummyXorg();
    ~DummyXorg();

    bool isRunning() const { return !m_name.isEmpty(); }
    static bool isInstalled();
    // Why it is not running.
    const QString& problem() const { return m_problem; }
    const QByteArray& name() const { return m_name; }
    // Runs xrandr on this server; false when it failed.
    bool xrandr(const QStringList& arguments);

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    QByteArray m_name;
    QString m_problem;
    xcb_connection_t* m_keeper = nullptr;
};
