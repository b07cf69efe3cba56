#pragma once

#include <QByteArray>
#include <QProcess>

// A private X server (Xvfb) for one test, on a display number it picks
// itself; stopped when the object goes. Tests skip when none could start.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();

    bool isRunning() const { return !m_name.isEmpty(); }
    // The display's name, such as ":12".
    const QByteArray& name() const { return m_name; }

private:
    QProcess m_server;
    QByteArray m_name;
};
