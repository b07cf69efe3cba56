#include "Platform/Applications/BusAppQuit.h"

#include "Platform/Applications/RunningApplications.h"
#include "Platform/Desktop/DesktopBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRegularExpression>

namespace Platform::Linux {

namespace {

const QString applicationInterface = QStringLiteral("org.freedesktop.Application");
const QString actionsInterface = QStringLiteral("org.gtk.Actions");
const QString quitAction = QStringLiteral("quit");

// Calls `then` with the reply on the GUI thread, whatever it is.
void whenAnswered(const QDBusConnection& bus, const QDBusMessage& call,
                  std::function<void(const QDBusMessage&)> then)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [then = std::move(then)](QDBusPendingCallWatcher* finished) {
                         then(finished->reply());
                         finished->deleteLater();
                     });
}

} // namespace

BusAppQuit::BusAppQuit(RunningApplications& running, QString busAddress)
    : m_running(running), m_busAddress(std::move(busAddress))
{
}

std::optional<QString> BusAppQuit::objectPath(const QString& identifier)
{
    static const QRegularExpression busName(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*(\\.[A-Za-z_-][A-Za-z0-9_-]*)+$"));
    if (identifier.size() > 255 || !busName.match(identifier).hasMatch())
        return std::nullopt;
    QString path = u'/' + identifier;
    path.replace(u'.', u'/').replace(u'-', u'_');
    return path;
}

void BusAppQuit::quit(const RunningApplication& application)
{
    if (!application.identifier || !objectPath(*application.identifier)) {
        m_running.close(application.windows);
        return;
    }
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    QDBusMessage owner = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
    owner << *application.identifier;
    // The name must be held by the very process the person chose: another
    // owner of the name is another program.
    whenAnswered(bus, owner, [this, application](const QDBusMessage& reply) {
        const bool same = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            && reply.arguments().first().toUInt() == uint(application.pid);
        if (same)
            askAction(application);
        else
            m_running.close(application.windows);
    });
}

void BusAppQuit::askAction(const RunningApplication& application)
{
    const QDBusConnection bus = DesktopBus::connection(m_busAddress);
    const QString name = *application.identifier;
    const QString path = *objectPath(name);
    QDBusMessage describe = QDBusMessage::createMethodCall(name, path, actionsInterface, QStringLiteral("Describe"));
    describe << quitAction;
    whenAnswered(bus, describe, [this, application, name, path](const QDBusMessage& reply) {
        if (reply.type() != QDBusMessage::ReplyMessage) {
            m_running.close(application.windows);
            return;
        }
        QDBusMessage activate =
            QDBusMessage::createMethodCall(name, path, applicationInterface, QStringLiteral("ActivateAction"));
        activate << quitAction << QVariantList() << QVariantMap();
        DesktopBus::connection(m_busAddress).asyncCall(activate);
    });
}

} // namespace Platform::Linux
