#include "Platform/Desktop/Notifications/FreedesktopNotifier.h"

#include "Platform/Desktop/DesktopBus.h"
#include "Platform/ServiceSilence.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QTimer>

#include <memory>
#include <utility>

namespace Platform::Linux {

namespace {

const QString notificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage notificationsCall(const QString& member)
{
    return QDBusMessage::createMethodCall(notificationsService, notificationsPath, notificationsService, member);
}

} // namespace

FreedesktopNotifier::FreedesktopNotifier(QString address, QObject* parent)
    : Notifier(parent)
    , m_address(std::move(address))
{
}

FreedesktopNotifier::~FreedesktopNotifier() = default;

// Questions to the bus itself, which answers at once; the server is not asked.
bool FreedesktopNotifier::canNotify()
{
    const QDBusConnection bus = DesktopBus::connection(m_address);
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (!daemon)
        return false;
    if (daemon->isServiceRegistered(notificationsService).value())
        return true;
    const QDBusReply<QStringList> activatable = daemon->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(notificationsService);
}

void FreedesktopNotifier::requestAuthorisation(std::function<void(bool answered)> answered)
{
    if (m_isAuthorised && !m_askAgain) {
        if (answered)
            answered(*m_isAuthorised);
        return;
    }
    if (answered)
        m_answerWaiters.append(std::move(answered));
    askCapabilities();
}

void FreedesktopNotifier::post(const DesktopNotification& notification, std::function<void(const QString&)> failed,
                               std::function<void()> shown)
{
    // Not taken within the bound, however long the server is asked: said as
    // a failure, so that the caller shows it itself; the server's late
    // answer then changes nothing.
    auto settled = std::make_shared<bool>(false);
    auto fail = [settled, failed = std::move(failed)](const QString& why) {
        if (!std::exchange(*settled, true) && failed)
            failed(why);
    };
    auto take = [settled, shown = std::move(shown)] {
        if (!std::exchange(*settled, true) && shown)
            shown();
    };
    QTimer::singleShot(takenWithinMs, this, [fail] {
        fail(ServiceSilence::sentence(QStringLiteral("The notification service")));
    });
    postAnswered(notification, Answered{std::move(fail), std::move(take)});
}

void FreedesktopNotifier::postAnswered(const DesktopNotification& notification, Answered answered)
{
    auto failed = std::move(answered.failed);
    auto shown = std::move(answered.shown);
    if (m_isAuthorised && !m_askAgain) {
        send(notification, std::move(failed), std::move(shown));
        return;
    }
    m_waiting.append({notification, std::move(failed), std::move(shown)});
    askCapabilities();
}

void FreedesktopNotifier::setPicture(const QImage& picture)
{
    m_hints.remove(QStringLiteral("image-data"));
    const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.isNull())
        return;
    // (iiibiiay): width, height, bytes a row, alpha, bits a sample, channels, pixels.
    QDBusArgument image;
    image.beginStructure();
    image << rgba.width() << rgba.height() << int(rgba.bytesPerLine()) << true << 8 << 4
          << QByteArray(reinterpret_cast<const char*>(rgba.constBits()), qsizetype(rgba.sizeInBytes()));
    image.endStructure();
    m_hints.insert(QStringLiteral("image-data"), QVariant::fromValue(image));
}

QString FreedesktopNotifier::markupEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        if (character == u'&')
            escaped += QStringLiteral("&amp;");
        else if (character == u'<')
            escaped += QStringLiteral("&lt;");
        else if (character == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += character;
    }
    return escaped;
}

void FreedesktopNotifier::askCapabilities()
{
    if (m_asking || (m_isAuthorised && !m_askAgain))
        return;
    m_asking = true;
    const QDBusConnection bus = DesktopBus::connection(m_address);
    if (!bus.isConnected()) {
        capabilitiesArrived(false, true);
        return;
    }
    // A server that does not answer soon is taken as none, for now.
    auto* watcher = new QDBusPendingCallWatcher(
        bus.asyncCall(notificationsCall(QStringLiteral("GetCapabilities")), takenWithinMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QStringList> reply = *call;
        // A server that took the question and gave no answer may answer the
        // next: it is asked again then, rather than taken as none for good.
        m_askAgain = !reply.isValid() && ServiceSilence::isSilence(reply.error());
        capabilitiesArrived(reply.isValid(), !reply.isValid() || reply.value().contains(QStringLiteral("body-markup")));
    });
}

void FreedesktopNotifier::capabilitiesArrived(bool answered, bool readsMarkup)
{
    m_asking = false;
    m_isAuthorised = answered;
    m_readsMarkup = readsMarkup;
    emit authorisationChanged();
    const auto waiters = std::exchange(m_answerWaiters, {});
    for (const auto& waiter : waiters)
        waiter(answered);
    const auto waiting = std::exchange(m_waiting, {});
    for (const Waiting& entry : waiting)
        send(entry.notification, entry.failed, entry.shown);
}

void FreedesktopNotifier::send(const DesktopNotification& notification, std::function<void(const QString&)> failed,
                               std::function<void()> shown)
{
    const QDBusConnection bus = DesktopBus::connection(m_address);
    if (!bus.isConnected()) {
        if (failed)
            failed(QStringLiteral("There is no session bus."));
        return;
    }
    QDBusMessage call = notificationsCall(QStringLiteral("Notify"));
    // The summary is plain text by the protocol; only the body may be markup.
    call << QStringLiteral("Tessary") << m_serverIds.value(notification.key) << QString() << notification.title
         << (m_readsMarkup ? markupEscaped(notification.body) : notification.body) << QStringList() << m_hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, key = notification.key, failed = std::move(failed),
             shown = std::move(shown)](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                const QDBusPendingReply<uint> reply = *pending;
                if (reply.isValid()) {
                    if (!key.isEmpty())
                        m_serverIds.insert(key, reply.value());
                    if (shown)
                        shown();
                } else if (failed) {
                    failed(reply.error().message());
                }
            });
}

} // namespace Platform::Linux
