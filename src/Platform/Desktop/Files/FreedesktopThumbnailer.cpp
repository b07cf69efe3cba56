#include "Platform/Desktop/Files/FreedesktopThumbnailer.h"

#include "Platform/Desktop/Files/ThumbnailerRequest.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace Platform::Linux {

namespace {

const QString thumbnailerService = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
const QString thumbnailerPath = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");
const QString thumbnailerConnection = QStringLiteral("tessary-thumbnailer-");
constexpr int thumbnailerWaitMs = 10'000;

} // namespace

FreedesktopThumbnailer::FreedesktopThumbnailer(QString busAddress)
    : m_busAddress(std::move(busAddress))
{
}

QDBusConnection FreedesktopThumbnailer::connection() const
{
    return m_busAddress.isEmpty() ? QDBusConnection::sessionBus()
                                  : QDBusConnection::connectToBus(m_busAddress, thumbnailerConnection + m_busAddress);
}

QString FreedesktopThumbnailer::flavour(QSize pixels)
{
    const int edge = std::max(pixels.width(), pixels.height());
    if (edge <= 128)
        return QStringLiteral("normal");
    if (edge <= 256)
        return QStringLiteral("large");
    if (edge <= 512)
        return QStringLiteral("x-large");
    return QStringLiteral("xx-large");
}

bool FreedesktopThumbnailer::make(const QString& path, const QString& mimeType, QSize pixels)
{
    QDBusConnection bus = connection();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(thumbnailerService))
        return false;
    const QString uri = QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded());
    QEventLoop waiting;
    ThumbnailerRequest request(uri, waiting);
    // Listening first, so that no answer to the request can pass unheard.
    bus.connect(thumbnailerService, thumbnailerPath, thumbnailerService, QStringLiteral("Ready"), &request,
                SLOT(ready(uint, QStringList)));
    bus.connect(thumbnailerService, thumbnailerPath, thumbnailerService, QStringLiteral("Finished"), &request,
                SLOT(finished(uint)));
    QDBusMessage queue = QDBusMessage::createMethodCall(thumbnailerService, thumbnailerPath, thumbnailerService,
                                                        QStringLiteral("Queue"));
    queue << QStringList{uri} << QStringList{mimeType} << flavour(pixels) << QStringLiteral("foreground") << 0u;
    const QDBusMessage reply = bus.call(queue, QDBus::Block, thumbnailerWaitMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        request.setHandle(reply.arguments().constFirst().toUInt());
        if (!request.isFinished()) {
            QTimer::singleShot(thumbnailerWaitMs, &waiting, &QEventLoop::quit);
            waiting.exec();
        }
    }
    bus.disconnect(thumbnailerService, thumbnailerPath, thumbnailerService, QStringLiteral("Ready"), &request,
                   SLOT(ready(uint, QStringList)));
    bus.disconnect(thumbnailerService, thumbnailerPath, thumbnailerService, QStringLiteral("Finished"), &request,
                   SLOT(finished(uint)));
    return request.isMade();
}

} // namespace Platform::Linux
