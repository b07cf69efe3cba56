#include "Platform/Input/LinuxSecureInput.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

namespace {

constexpr uint passwordTextRole = 40, entryRole = 79;

// The bus launcher's address question, and an application's accessible
// objects answering their role by the last part of their path.
class AccessibilityStandIn : public QDBusVirtualObject {
public:
    explicit AccessibilityStandIn(QString busAddress) : m_busAddress(std::move(busAddress)) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("GetAddress"))
            return connection.send(message.createReply(m_busAddress));
        if (message.member() == QLatin1String("GetRole"))
            return connection.send(message.createReply(
                message.path().endsWith(QLatin1String("password")) ? passwordTextRole : entryRole));
        return false;
    }

private:
    QString m_busAddress;
};

} // namespace

TEST(LinuxSecureInput, FollowsPasswordFieldsThroughTheAccessibilityBus)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    // One bus plays the session bus, the accessibility bus and the application.
    QDBusConnection application = QDBusConnection::connectToBus(bus.address(), QStringLiteral("secure-input-app"));
    ASSERT_TRUE(application.registerService(QStringLiteral("org.a11y.Bus")));
    AccessibilityStandIn standIn(bus.address());
    ASSERT_TRUE(application.registerVirtualObject(QStringLiteral("/org/a11y/bus"), &standIn));
    ASSERT_TRUE(application.registerVirtualObject(QStringLiteral("/org/a11y/atspi/accessible"), &standIn,
                                                  QDBusConnection::SubPath));

    auto focus = [&](const QString& object, int gained) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/a11y/atspi/accessible/") + object,
                                                         QStringLiteral("org.a11y.atspi.Event.Object"),
                                                         QStringLiteral("StateChanged"));
        signal << QStringLiteral("focused") << gained << 0 << QVariant::fromValue(QDBusVariant(0));
        application.send(signal);
    };
    auto leaveWindow = [&] {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/a11y/atspi/accessible/window"),
                                                         QStringLiteral("org.a11y.atspi.Event.Window"),
                                                         QStringLiteral("Deactivate"));
        signal << QString() << 0 << 0 << QVariant::fromValue(QDBusVariant(0));
        application.send(signal);
    };

    {
        Platform::Linux::LinuxSecureInput secureInput(bus.address());
        EXPECT_FALSE(secureInput.isEnabled());
        // It listens once it has found the accessibility bus; focus until it hears.
        ASSERT_TRUE(eventually([&] {
            focus(QStringLiteral("password"), 1);
            return secureInput.isEnabled();
        }));

        focus(QStringLiteral("entry"), 1);
        EXPECT_TRUE(eventually([&] { return !secureInput.isEnabled(); })) << "a plain entry took the focus";

        focus(QStringLiteral("password"), 1);
        ASSERT_TRUE(eventually([&] { return secureInput.isEnabled(); }));
        focus(QStringLiteral("password"), 0);
        EXPECT_TRUE(eventually([&] { return !secureInput.isEnabled(); })) << "the password field let go";

        focus(QStringLiteral("password"), 1);
        ASSERT_TRUE(eventually([&] { return secureInput.isEnabled(); }));
        leaveWindow();
        EXPECT_TRUE(eventually([&] { return !secureInput.isEnabled(); }))
            << "the window was left for one that reports nothing";
    }
    application.unregisterObject(QStringLiteral("/org/a11y/atspi/accessible"));
    application.unregisterObject(QStringLiteral("/org/a11y/bus"));
    QDBusConnection::disconnectFromBus(QStringLiteral("secure-input-app"));
}
