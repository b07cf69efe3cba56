#include "Support/DummyXorg.h"

#include "Support/Eventually.h"
#include "Support/ServerFailure.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <xcb/xcb.h>

namespace {

const char* const dummyXorgConfig = R"(Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5-200
  VertRefresh 5-200
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768"
    Virtual 4096 2048
  EndSubSection
EndSection
)";

} // namespace

bool DummyXorg::isInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xorg")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty();
}

DummyXorg::DummyXorg()
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xorg"));
    if (!isInstalled()) {
        m_problem = QStringLiteral("Xorg or xrandr is not installed (scripts/setup installs them).");
        return;
    }
    QFile config(m_folder.filePath(QStringLiteral("xorg.conf")));
    if (!config.open(QIODevice::WriteOnly) || config.write(dummyXorgConfig) < 0) {
        m_problem = QStringLiteral("The server's configuration cannot be written in ") + m_folder.path();
        return;
    }
    config.close();
    QDir(m_folder.path()).mkdir(QStringLiteral("conf.d"));
    const QString printedFile = m_folder.filePath(QStringLiteral("stderr"));
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(printedFile);
    m_server.start(server,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-config"), config.fileName(), QStringLiteral("-configdir"),
                    m_folder.filePath(QStringLiteral("conf.d")), QStringLiteral("-logfile"),
                    m_folder.filePath(QStringLiteral("Xorg.log"))});
    QElapsedTimer waited;
    waited.start();
    QByteArray number;
    while (!number.contains('\n')) {
        const qint64 left = eventuallyTimeoutMs - waited.elapsed();
        if (left <= 0 || !m_server.waitForReadyRead(int(left)))
            break;
        number += m_server.readAll();
    }
    bool isNumber = false;
    number.trimmed().toInt(&isNumber);
    if (!isNumber) {
        m_problem = serverFailure(QStringLiteral("Xorg with the dummy driver"), m_server,
                                  QStringLiteral("its display number"), printedFile);
        return;
    }
    m_name = ":" + number.trimmed();
    m_keeper = xcb_connect(m_name.constData(), nullptr);
    // The second output has no modes of its own: give it one and light it.
    const bool lit = xrandr({QStringLiteral("--newmode"), QStringLiteral("800x600_dummy"), QStringLiteral("38.25"),
                             QStringLiteral("800"), QStringLiteral("832"), QStringLiteral("912"), QStringLiteral("1024"),
                             QStringLiteral("600"), QStringLiteral("603"), QStringLiteral("607"), QStringLiteral("624")})
        && xrandr({QStringLiteral("--addmode"), QStringLiteral("DUMMY1"), QStringLiteral("800x600_dummy")})
        && xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--mode"),
                   QStringLiteral("800x600_dummy"), QStringLiteral("--right-of"), QStringLiteral("DUMMY0")});
    if (!lit) {
        m_problem = QStringLiteral("The dummy driver's second output could not be lit.");
        m_name.clear();
    }
}

DummyXorg::~DummyXorg()
{
    if (m_keeper)
        xcb_disconnect(m_keeper);
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished(1000);
}

bool DummyXorg::xrandr(const QStringList& arguments)
{
    QProcess xrandr;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_name));
    xrandr.setProcessEnvironment(environment);
    xrandr.start(QStringLiteral("xrandr"), arguments);
    return xrandr.waitForFinished(10000) && xrandr.exitStatus() == QProcess::NormalExit && xrandr.exitCode() == 0;
}
