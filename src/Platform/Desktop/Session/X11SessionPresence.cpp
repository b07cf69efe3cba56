#include "Platform/Desktop/Session/X11SessionPresence.h"

#include "Platform/Desktop/X11DisplayConnection.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <xcb/dpms.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <chrono>
#include <memory>

namespace Platform::Linux {

namespace {

constexpr std::chrono::milliseconds presenceReplyLimit{100};

// Calls `method` and hands its reply to `read`; an error or no bus hands
// none.
void askPresenceBus(const QDBusConnection& bus, QDBusMessage call,
                    std::function<void(std::optional<QDBusMessage>)> read)
{
    if (!bus.isConnected()) {
        read(std::nullopt);
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, int(presenceReplyLimit.count())));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, read = std::move(read)] {
                         watcher->deleteLater();
                         const QDBusMessage reply = watcher->reply();
                         read(reply.type() == QDBusMessage::ReplyMessage ? std::optional(reply) : std::nullopt);
                     });
}

void askScreenSaverActive(X11SessionPresence::Locked answer)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                                       QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                       QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetActive"));
    askPresenceBus(QDBusConnection::sessionBus(), call, [answer = std::move(answer)](std::optional<QDBusMessage> reply) {
        const QVariant active = reply && !reply->arguments().isEmpty() ? reply->arguments().first() : QVariant();
        answer(active.typeId() == QMetaType::Bool && active.toBool());
    });
}

} // namespace

X11SessionPresence::X11SessionPresence()
    : X11SessionPresence(qgetenv("DISPLAY"))
{
}

X11SessionPresence::X11SessionPresence(QByteArray displayName)
    : m_display(std::make_unique<X11DisplayConnection>(std::move(displayName)))
{
    m_display->setReplyLimit(presenceReplyLimit);
}

X11SessionPresence::~X11SessionPresence() = default;

std::optional<double> X11SessionPresence::idleSeconds()
{
    if (!m_display->ensureConnected())
        return std::nullopt;
    m_display->startWaits();
    const xcb_screensaver_query_info_cookie_t cookie = xcb_screensaver_query_info(m_display->connection(), m_display->root());
    const auto info = m_display->reply<xcb_screensaver_query_info_reply_t>(cookie.sequence);
    if (!info)
        return std::nullopt;
    return double(info->ms_since_user_input) / 1000.0;
}

bool X11SessionPresence::displayAsleep()
{
    if (!m_display->ensureConnected())
        return false;
    m_display->startWaits();
    const xcb_dpms_info_cookie_t cookie = xcb_dpms_info(m_display->connection());
    const auto info = m_display->reply<xcb_dpms_info_reply_t>(cookie.sequence);
    return info && info->state && info->power_level != XCB_DPMS_DPMS_MODE_ON;
}

void X11SessionPresence::screenLocked(Locked answer)
{
    // The caller's own session, as logind knows it.
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                                       QStringLiteral("/org/freedesktop/login1/session/auto"),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("LockedHint");
    askPresenceBus(QDBusConnection::systemBus(), call, [answer = std::move(answer)](std::optional<QDBusMessage> reply) mutable {
        if (reply && !reply->arguments().isEmpty()) {
            const QVariant hint = reply->arguments().first().value<QDBusVariant>().variant();
            if (hint.typeId() == QMetaType::Bool) {
                answer(hint.toBool());
                return;
            }
        }
        askScreenSaverActive(std::move(answer));
    });
}

} // namespace Platform::Linux
