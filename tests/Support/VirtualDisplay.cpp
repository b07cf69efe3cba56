#include "VirtualDisplay.h"

#include "Support/Eventually.h"
#include "Support/ServerFailure.h"

#include <QElapsedTimer>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace {

QString virtualDisplayServer()
{
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

} // namespace

bool VirtualDisplay::isInstalled()
{
    return !virtualDisplayServer().isEmpty();
}

VirtualDisplay::VirtualDisplay(const QStringList& serverArguments)
{
    const QString server = virtualDisplayServer();
    if (server.isEmpty())
        return;
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(printedFile());
    // The server writes the display number it chose, then a newline. It ends
    // by itself once its last client has gone, so a crashed test leaves none.
    m_server.start(server, QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                       QStringLiteral("tcp"), QStringLiteral("-terminate"), QStringLiteral("-screen"),
                                       QStringLiteral("0"), QStringLiteral("640x480x24")}
                               + serverArguments);
    QElapsedTimer waited;
    waited.start();
    while (!m_name.contains('\n')) {
        const qint64 left = eventuallyTimeoutMs - waited.elapsed();
        if (left <= 0 || !m_server.waitForReadyRead(int(left)))
            break;
        m_name += m_server.readAll();
    }
    const QByteArray number = m_name.trimmed();
    bool isNumber = false;
    number.toInt(&isNumber);
    m_name = isNumber ? ":" + number : QByteArray();
    // Installed but not started: the test fails rather than skips, so a
    // loaded machine or a broken server cannot pass it unrun.
    if (m_name.isEmpty()) {
        m_failure = serverFailure(QStringLiteral("Xvfb"), m_server, QStringLiteral("its display number"), printedFile());
        ADD_FAILURE() << m_failure.toStdString();
        return;
    }
    m_keeper = xcb_connect(m_name.constData(), nullptr);
}

QString VirtualDisplay::printedFile() const
{
    return m_folder.filePath(QStringLiteral("stderr"));
}

QString VirtualDisplay::problem() const
{
    if (isRunning())
        return {};
    return isInstalled() ? m_failure : QStringLiteral("Xvfb is not installed (scripts/setup installs it)");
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
