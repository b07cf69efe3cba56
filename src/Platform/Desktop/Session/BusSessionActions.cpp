#include "Platform/Desktop/Session/BusSessionActions.h"

#include "Platform/ServiceSilence.h"

#include <QDBusMessage>
#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QTimer>

namespace Platform::Linux {

namespace {

constexpr int sessionActionTimeoutMs = 5000;

const QString logindName = QStringLiteral("The login manager (logind)");
const QString screenSaverName = QStringLiteral("The screen saver");
const QString sessionManagerName = QStringLiteral("The session manager");

QString sessionActionError(const QDBusMessage& reply)
{
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

// `service` names who is asked, should it not answer.
void callSessionAction(const QDBusConnection& bus, QDBusMessage message, const QString& service,
                       SessionActions::Done done, std::function<void(const QDBusMessage&)> otherwise = {})
{
    // A call on a bus that never connected is never answered: say so now,
    // from the event loop, as an answer would come.
    if (!bus.isConnected()) {
        const QString reason = bus.lastError().message().isEmpty()
                                   ? QStringLiteral("no bus to ask")
                                   : QStringLiteral("no bus to ask: ") + bus.lastError().message();
        QTimer::singleShot(0, [done = std::move(done), reason] { done(Base::failure(reason)); });
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, sessionActionTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [service, done = std::move(done),
                      otherwise = std::move(otherwise)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         const QDBusMessage reply = finished->reply();
                         if (reply.type() == QDBusMessage::ReplyMessage)
                             done({});
                         else if (ServiceSilence::isSilence(QDBusError(reply)))
                             done(Base::failure(ServiceSilence::sentence(service)));
                         else if (otherwise)
                             otherwise(reply);
                         else
                             done(Base::failure(sessionActionError(reply)));
                     });
}

QDBusMessage kdeLogoutPrompt(SessionDialog dialog)
{
    const char* method = dialog == SessionDialog::restart    ? "promptReboot"
                         : dialog == SessionDialog::shutDown ? "promptShutDown"
                                                             : "promptLogout";
    return QDBusMessage::createMethodCall(QStringLiteral("org.kde.LogoutPrompt"), QStringLiteral("/LogoutPrompt"),
                                          QStringLiteral("org.kde.LogoutPrompt"), QString::fromLatin1(method));
}

// Xfce's own dialog offers logging out, restarting and shutting down
// together; its Restart and Shutdown methods act without asking, so every
// dialog is that one.
QDBusMessage xfceLogoutDialog()
{
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.xfce.SessionManager"),
                                                          QStringLiteral("/org/xfce/SessionManager"),
                                                          QStringLiteral("org.xfce.Session.Manager"),
                                                          QStringLiteral("Logout"));
    // Show the dialog; let applications save.
    message << true << true;
    return message;
}

} // namespace

BusSessionActions::BusSessionActions()
    : BusSessionActions(QDBusConnection::systemBus(), QDBusConnection::sessionBus())
{
}

BusSessionActions::BusSessionActions(QDBusConnection system, QDBusConnection session)
    : m_system(std::move(system)), m_session(std::move(session))
{
}

void BusSessionActions::lockScreen(Done done)
{
    // "auto" is logind's name for the caller's own session.
    callSessionAction(m_system,
                      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                                     QStringLiteral("/org/freedesktop/login1/session/auto"),
                                                     QStringLiteral("org.freedesktop.login1.Session"),
                                                     QStringLiteral("Lock")),
                      logindName, std::move(done));
}

void BusSessionActions::suspend(Done done)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Suspend"));
    // Interactive: the person may be asked to confirm through polkit.
    message << true;
    callSessionAction(m_system, message, logindName, std::move(done));
}

void BusSessionActions::startScreenSaver(Done done)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("SetActive"));
    message << true;
    callSessionAction(m_session, message, screenSaverName, std::move(done));
}

void BusSessionActions::showDialog(SessionDialog dialog, Done done)
{
    const char* method = dialog == SessionDialog::restart    ? "Reboot"
                         : dialog == SessionDialog::shutDown ? "Shutdown"
                                                             : "Logout";
    QDBusMessage gnome = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
        QStringLiteral("org.gnome.SessionManager"), QString::fromLatin1(method));
    // Logout's mode 0 asks the person first.
    if (dialog == SessionDialog::logOut)
        gnome << 0u;
    callSessionAction(m_session, gnome, sessionManagerName, done, [session = m_session, dialog, done](const QDBusMessage& reply) {
        if (reply.errorName() != QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown")) {
            done(Base::failure(sessionActionError(reply)));
            return;
        }
        callSessionAction(session, kdeLogoutPrompt(dialog), sessionManagerName, done, [session, done](const QDBusMessage& kde) {
            if (kde.errorName() != QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown")) {
                done(Base::failure(sessionActionError(kde)));
                return;
            }
            callSessionAction(session, xfceLogoutDialog(), sessionManagerName, done, [done](const QDBusMessage& xfce) {
                if (xfce.errorName() == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"))
                    done(Base::failure(QStringLiteral("This desktop shows no dialog before the session ends.")));
                else
                    done(Base::failure(sessionActionError(xfce)));
            });
        });
    });
}

namespace {

// Asks the bus whether one of the names has an owner, in turn, without waiting.
void busSessionActionsOwned(const QDBusConnection& bus, QStringList names, std::function<void(bool)> done)
{
    if (names.isEmpty() || !bus.isConnected()) {
        done(false);
        return;
    }
    const QString name = names.takeFirst();
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask << name;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, sessionActionTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [bus, names, done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         const QDBusMessage reply = finished->reply();
                         if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                             && reply.arguments().constFirst().toBool())
                             done(true);
                         else
                             busSessionActionsOwned(bus, names, done);
                     });
}

} // namespace

void BusSessionActions::checkDialogs(std::function<void(bool offered)> done)
{
    busSessionActionsOwned(m_session,
                           {QStringLiteral("org.gnome.SessionManager"), QStringLiteral("org.kde.LogoutPrompt"),
                            QStringLiteral("org.xfce.SessionManager")},
                           std::move(done));
}

void BusSessionActions::checkLock(std::function<void(bool offered)> done)
{
    busSessionActionsOwned(m_system, {QStringLiteral("org.freedesktop.login1")}, std::move(done));
}

} // namespace Platform::Linux
