#include "Platform/Desktop/BusXfconfSettings.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <future>

using namespace std::chrono_literals;
using Platform::Linux::BusXfconfSettings;

namespace {

// xfconf's daemon: properties by "channel property", with its error for one
// not set. It answers on the test's loop while the settings wait aside.
class StandInXfconf : public QDBusVirtualObject {
public:
    QHash<QString, QVariant> properties;
    QStringList calls;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QVariantList arguments = message.arguments();
        const QString name = arguments.value(0).toString() + u' ' + arguments.value(1).toString();
        calls.append(message.member() + u' ' + name);
        if (message.member() == "SetProperty") {
            properties.insert(name, arguments.value(2).value<QDBusVariant>().variant());
            connection.send(message.createReply());
        } else if (!properties.contains(name)) {
            connection.send(message.createErrorReply("org.xfce.Xfconf.Error.PropertyNotFound", "not set"));
        } else {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(properties.value(name)))));
        }
        return true;
    }
};

} // namespace

TEST(BusXfconfSettings, ReadsAndWritesPropertiesOnlyInAnXfceSession)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    StandInXfconf xfconf;
    xfconf.properties = {{"xsettings /Net/ThemeName", QStringLiteral("Greybird")}, {"xfce4-desktop /desktop-icons/style", 2}};
    QDBusConnection server = QDBusConnection::connectToBus(bus.address(), "tessary-test-xfconf");
    ASSERT_TRUE(server.registerVirtualObject("/org/xfce/Xfconf", &xfconf));
    ASSERT_TRUE(server.registerService("org.xfce.Xfconf"));
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "tessary-test-xfconf-client");

    // The stand-in answers on this thread's loop while the settings wait.
    const auto aside = [](auto ask) {
        auto answer = std::async(std::launch::async, ask);
        while (answer.wait_for(1ms) != std::future_status::ready)
            QCoreApplication::processEvents();
        return answer.get();
    };
    BusXfconfSettings settings(client, true);
    EXPECT_EQ(aside([&] { return settings.read("xsettings", "/Net/ThemeName"); }), QVariant("Greybird"));
    EXPECT_EQ(aside([&] { return settings.read("xfce4-desktop", "/desktop-icons/style"); }), QVariant(2));
    EXPECT_FALSE(aside([&] { return settings.read("xfce4-desktop", "/never/set"); }));
    EXPECT_TRUE(aside([&] { return settings.write("xfce4-desktop", "/desktop-icons/style", 0); }).ok());
    EXPECT_EQ(xfconf.properties.value("xfce4-desktop /desktop-icons/style").typeId(), QMetaType::Int);
    EXPECT_EQ(xfconf.properties.value("xfce4-desktop /desktop-icons/style"), QVariant(0));

    const qsizetype asked = xfconf.calls.size();
    BusXfconfSettings elsewhere(client, false);
    EXPECT_FALSE(elsewhere.read("xsettings", "/Net/ThemeName"));
    EXPECT_FALSE(elsewhere.write("xsettings", "/Net/ThemeName", "Adwaita").ok());
    EXPECT_EQ(xfconf.calls.size(), asked) << "another desktop's session never asks xfconf";

    EXPECT_EQ(BusXfconfSettings::valueOf(QVariant::fromValue(QDBusVariant(QStringList{"a"}))), std::nullopt);
    QDBusConnection::disconnectFromBus("tessary-test-xfconf-client");
    QDBusConnection::disconnectFromBus("tessary-test-xfconf");
}
