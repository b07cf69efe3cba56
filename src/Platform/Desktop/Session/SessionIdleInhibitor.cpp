#include "Platform/Desktop/Session/SessionIdleInhibitor.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace Platform::Linux {

namespace {

constexpr int idleInhibitTimeoutMs = 2000;
const QString inhibitorWho = QStringLiteral("Tessary");
const QString inhibitorWhy = QStringLiteral("Tessary is keeping this computer awake");
// GNOME's session manager flags: suspend, idle.
constexpr uint gnomeInhibitSuspend = 4;
constexpr uint gnomeInhibitIdle = 8;
const QString sessionNoIdleInhibitor = QStringLiteral(
    "Nothing here can keep this computer awake: neither logind nor the desktop's screen saver or power manager answers.");

struct InhibitCall {
    QString service;
    QString path;
    QString interface;
    QString releaseMethod;
    bool gnome = false;
};

} // namespace

SessionIdleInhibitor::SessionIdleInhibitor()
    : SessionIdleInhibitor(QDBusConnection::systemBus(), QDBusConnection::sessionBus())
{
}

SessionIdleInhibitor::SessionIdleInhibitor(QDBusConnection system, QDBusConnection session)
    : m_system(std::move(system))
    , m_session(std::move(session))
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.app.keepawake.inhibitor")))
{
}

SessionIdleInhibitor::~SessionIdleInhibitor()
{
    // A dropped queue discards what waits: the hold under way ends first, and
    // letting go waits on nobody.
    m_queue.reset();
    releaseNow();
}

void SessionIdleInhibitor::hold(bool keepsDisplayOn, std::function<void(const Base::Result<void>&)> done)
{
    m_queue->async([this, keepsDisplayOn, done = std::move(done)] {
        const Base::Result<void> held = holdNow(keepsDisplayOn);
        QMetaObject::invokeMethod(&m_answers, [done, held] { done(held); }, Qt::QueuedConnection);
    });
}

void SessionIdleInhibitor::release()
{
    m_queue->async([this] { releaseNow(); });
}

Base::Result<void> SessionIdleInhibitor::holdNow(bool keepsDisplayOn)
{
    releaseNow();
    const std::optional<QString> logindRefusal = takeLogindInhibitor();
    m_cookie = takeSessionInhibitor(keepsDisplayOn);
    if (logindRefusal && !m_cookie) {
        Base::Log::power().notice("No idle inhibitor: logind gave none ({}) and no session service answered",
                                  Base::pub(*logindRefusal));
        return Base::failure(sessionNoIdleInhibitor);
    }
    return {};
}

void SessionIdleInhibitor::releaseNow()
{
    // Closing our copy of the descriptor ends logind's inhibitor.
    m_logind = QDBusUnixFileDescriptor();
    if (!m_cookie)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_cookie->service, m_cookie->path, m_cookie->interface, m_cookie->releaseMethod);
    call << m_cookie->cookie;
    // Handed over without waiting: nothing comes of the answer.
    m_session.send(call);
    m_cookie.reset();
}

std::optional<QString> SessionIdleInhibitor::takeLogindInhibitor()
{
    if (!m_system.isConnected())
        return QStringLiteral("no system bus");
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                                       QStringLiteral("/org/freedesktop/login1"),
                                                       QStringLiteral("org.freedesktop.login1.Manager"),
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("idle") << inhibitorWho << inhibitorWhy << QStringLiteral("block");
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_system.call(call, QDBus::Block, idleInhibitTimeoutMs);
    if (!reply.isValid())
        return reply.error().name();
    m_logind = reply.value();
    return std::nullopt;
}

// The first service that answers: the screen saver keeps the display on,
// power management keeps only the computer awake; GNOME's session manager
// does either.
std::optional<SessionIdleInhibitor::SessionCookie> SessionIdleInhibitor::takeSessionInhibitor(bool keepsDisplayOn)
{
    if (!m_session.isConnected())
        return std::nullopt;
    const InhibitCall screenSaver{QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                                  QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("UnInhibit")};
    const InhibitCall powerManagement{
        QStringLiteral("org.freedesktop.PowerManagement"), QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
        QStringLiteral("org.freedesktop.PowerManagement.Inhibit"), QStringLiteral("UnInhibit")};
    const InhibitCall gnome{QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
                            QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Uninhibit"), true};
    for (const InhibitCall& target : {keepsDisplayOn ? screenSaver : powerManagement, gnome}) {
        QDBusMessage call = QDBusMessage::createMethodCall(target.service, target.path, target.interface,
                                                           QStringLiteral("Inhibit"));
        if (target.gnome)
            call << inhibitorWho << uint(0) << inhibitorWhy
                 << (keepsDisplayOn ? gnomeInhibitIdle | gnomeInhibitSuspend : gnomeInhibitSuspend);
        else
            call << inhibitorWho << inhibitorWhy;
        const QDBusReply<uint> reply = m_session.call(call, QDBus::Block, idleInhibitTimeoutMs);
        if (reply.isValid())
            return SessionCookie{target.service, target.path, target.interface, target.releaseMethod, reply.value()};
    }
    return std::nullopt;
}

} // namespace Platform::Linux
