#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct xcb_connection_t;

// A private X server (Xvfb) for one test, on a display number it picks
// itself; stopped when the object goes. Tests skip where Xvfb is not
// installed; one that is installed and does not start fails the test.
class VirtualDisplay {
public:
    // `serverArguments` go to the server as well, such as "-extension XTEST"
    // to leave one out.
    explicit VirtualDisplay(const QStringList& serverArguments = {});
    ~VirtualDisplay();

    bool isRunning() const { return !m_name.isEmpty(); }
    // Empty while running; else why not, for the skip (a failure is recorded
    // already where Xvfb is installed but did not start).
    QString problem() const;
    // The display's name, such as ":12".
    const QByteArray& name() const { return m_name; }
    // What a program started on this display is given: X11 and this display,
    // never the session's Wayland one.
    QProcessEnvironment environment() const;
    qint64 processId() const { return m_server.processId(); }
    static bool isInstalled();

private:
    // Where the server's standard error goes, for the failure.
    QString printedFile() const;

    QTemporaryDir m_folder;
    QProcess m_server;
    QByteArray m_name;
    QString m_failure;
    // Held open so that the server, which ends with its last client, outlives
    // the short connections of the code under test.
    xcb_connection_t* m_keeper = nullptr;
};
