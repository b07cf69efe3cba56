#include "Platform/Input/LinuxSecureInput.h"

#include "Base/Log/Log.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QThread>

namespace Platform::Linux {

namespace {

// The accessibility role of a text field whose characters are hidden.
constexpr uint passwordTextRole = 40;

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");

// Calls `handle` with the reply once the bus answers, on the receiver's thread.
template <typename Reply, typename Handle>
void whenAnswered(QObject* receiver, const QDBusPendingCall& call, Handle handle)
{
    auto* watcher = new QDBusPendingCallWatcher(call, receiver);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver, [watcher, handle] {
        watcher->deleteLater();
        const QDBusPendingReply<Reply> reply = *watcher;
        if (!reply.isError())
            handle(reply.value());
    });
}

} // namespace

LinuxSecureInput::LinuxSecureInput(QString sessionBusAddress)
    : m_sessionBusAddress(std::move(sessionBusAddress))
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    if (thread() != application->thread())
        moveToThread(application->thread());
    QMetaObject::invokeMethod(this, &LinuxSecureInput::connectToSessionBus, Qt::QueuedConnection);
}

LinuxSecureInput::~LinuxSecureInput()
{
    if (!m_accessibilityConnection.isEmpty())
        QDBusConnection::disconnectFromBus(m_accessibilityConnection);
    if (!m_sessionConnection.isEmpty())
        QDBusConnection::disconnectFromBus(m_sessionConnection);
}

void LinuxSecureInput::connectToSessionBus()
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!m_sessionBusAddress.isEmpty()) {
        m_sessionConnection = QStringLiteral("tessary-secure-input-session-%1").arg(quintptr(this));
        session = QDBusConnection::connectToBus(m_sessionBusAddress, m_sessionConnection);
    }
    if (!session.isConnected()) {
        Base::Log::input().notice("No session bus: password fields cannot be told, secure input reads off");
        return;
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                      QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    // Where no accessibility bus runs, none is started for us.
    ask.setAutoStartService(false);
    whenAnswered<QString>(this, session.asyncCall(ask), [this](const QString& address) { listenOn(address); });
}

void LinuxSecureInput::listenOn(const QString& accessibilityBusAddress)
{
    m_accessibilityConnection = QStringLiteral("tessary-secure-input-a11y-%1").arg(quintptr(this));
    QDBusConnection bus = QDBusConnection::connectToBus(accessibilityBusAddress, m_accessibilityConnection);
    if (!bus.isConnected()) {
        Base::Log::input().notice("The accessibility bus cannot be reached: secure input reads off");
        return;
    }
    bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"),
                this, SLOT(stateChanged(QDBusMessage)));
    bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Window"), QStringLiteral("Deactivate"),
                this, SLOT(windowDeactivated(QDBusMessage)));
    // Applications send only the events some listener asked the registry for.
    for (const QString& event : {QStringLiteral("object:state-changed:focused"), QStringLiteral("window:deactivate")}) {
        QDBusMessage registration = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        registration << event;
        registration.setAutoStartService(false);
        bus.asyncCall(registration);
    }
}

void LinuxSecureInput::stateChanged(const QDBusMessage& message)
{
    const std::optional<bool> gained = AccessibleFocus::focusChangeOf(message.arguments());
    if (!gained)
        return;
    if (*gained) {
        m_focus.focusGained(message.service(), message.path());
        askRole(message.service(), message.path());
    } else {
        m_focus.focusLost(message.service(), message.path());
    }
    publish();
}

void LinuxSecureInput::windowDeactivated(const QDBusMessage& message)
{
    m_focus.applicationDeactivated(message.service());
    publish();
}

void LinuxSecureInput::askRole(const QString& application, const QString& object)
{
    QDBusConnection bus(m_accessibilityConnection);
    const QDBusMessage ask
        = QDBusMessage::createMethodCall(application, object, accessibleInterface, QStringLiteral("GetRole"));
    whenAnswered<uint>(this, bus.asyncCall(ask), [this, application, object](uint role) {
        m_focus.roleFound(application, object, role == passwordTextRole);
        publish();
    });
}

} // namespace Platform::Linux
