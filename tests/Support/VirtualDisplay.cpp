#include "VirtualDisplay.h"

#include <QStandardPaths>

#include <xcb/xcb.h>

VirtualDisplay::VirtualDisplay(const QStringList& serverArguments)
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty())
        return;
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    // The server writes the display number it chose, then a newline. It ends
    // by itself once its last client has gone, so a crashed test leaves none.
    m_server.start(server, QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                       QStringLiteral("tcp"), QStringLiteral("-terminate"), QStringLiteral("-screen"),
                                       QStringLiteral("0"), QStringLiteral("640x480x24")}
                               + serverArguments);
    while (m_server.waitForReadyRead(5000)) {
        const QByteArray output = m_server.readAll();
        m_name += output;
        if (output.contains('\n'))
            break;
    }
    const QByteArray number = m_name.trimmed();
    bool isNumber = false;
    number.toInt(&isNumber);
    m_name = isNumber ? ":" + number : QByteArray();
    if (!m_name.isEmpty())
        m_keeper = xcb_connect(m_name.constData(), nullptr);
}

QProcessEnvironment VirtualDisplay::environment() const
{
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_name));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
    return environment;
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_keeper)
        xcb_disconnect(m_keeper);
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(3000))
        m_server.kill();
    m_server.waitForFinished(1000);
}
