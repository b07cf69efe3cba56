#pragma once

#include <QByteArray>
#include <QProcess>

// A private X server (Xvfb) for one test; its display name is empty when it
// could not be started.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();

    const QByteArray& name() const { return m_name; }

private:
    QProcess m_server;
    QByteArray m_name;
};
