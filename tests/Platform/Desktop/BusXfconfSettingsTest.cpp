#include "Platform/Desktop/BusXfconfSettings.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QCoreApplication>

#include <gtest/gtest.h>

using Platform::Linux::BusXfconfSettings;

namespace {

// xfconf's daemon: properties by "channel property", with its error for one
// not set. It answers on the test's loop.
class StandInXfconf : public QDBusVirtualObject {
public:
    QHash<QString, QVariant> properties;
    QStringList calls;
    bool refusing = false;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QVariantList arguments = message.arguments();
        const QString name = arguments.value(0).toString() + u' ' + arguments.value(1).toString();
        calls.append(message.member() + u' ' + name);
        if (message.member() == "SetProperty" && refusing) {
            connection.send(message.createErrorReply("org.xfce.Xfconf.Error.PermissionDenied", "locked"));
        } else if (message.member() == "SetProperty") {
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

// Each read gives the last value known at once, the stand-in answering on
// this same thread's loop: a read that waited for the daemon would never
// see its answer.
TEST(BusXfconfSettings, ReadsWithoutWaitingAndKeepsUpWithTheDaemon)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    StandInXfconf xfconf;
    xfconf.properties = {{"xsettings /Net/ThemeName", QStringLiteral("Greybird")}, {"xfce4-desktop /desktop-icons/style", 2}};
    QDBusConnection server = QDBusConnection::connectToBus(bus.address(), "tessary-test-xfconf");
    ASSERT_TRUE(server.registerVirtualObject("/org/xfce/Xfconf", &xfconf));
    ASSERT_TRUE(server.registerService("org.xfce.Xfconf"));
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "tessary-test-xfconf-client");

    BusXfconfSettings settings(client, true);
    int changes = 0;
    QObject::connect(&settings, &Platform::XfconfSettings::changed, [&] { ++changes; });
    EXPECT_FALSE(settings.read("xsettings", "/Net/ThemeName")) << "not known before the daemon answers";
    EXPECT_TRUE(eventually([&] { return settings.read("xsettings", "/Net/ThemeName") == QVariant("Greybird"); }));
    EXPECT_EQ(changes, 1);
    settings.read("xfce4-desktop", "/desktop-icons/style");
    settings.read("xfce4-desktop", "/never/set");
    EXPECT_TRUE(eventually([&] { return settings.read("xfce4-desktop", "/desktop-icons/style") == QVariant(2); }));
    EXPECT_FALSE(settings.read("xfce4-desktop", "/never/set"));
    const qsizetype asked = xfconf.calls.size();
    settings.read("xsettings", "/Net/ThemeName");
    EXPECT_EQ(xfconf.calls.size(), asked) << "a value known is not asked again";

    // Written: read back at once, and handed to the daemon in its type.
    EXPECT_TRUE(settings.write("xfce4-desktop", "/desktop-icons/style", 0).ok());
    EXPECT_EQ(settings.read("xfce4-desktop", "/desktop-icons/style"), QVariant(0));
    EXPECT_TRUE(eventually([&] { return xfconf.properties.value("xfce4-desktop /desktop-icons/style") == QVariant(0); }));
    EXPECT_EQ(xfconf.properties.value("xfce4-desktop /desktop-icons/style").typeId(), QMetaType::Int);

    // Refused: told, and the daemon's own value read again.
    QStringList refused;
    QObject::connect(&settings, &Platform::XfconfSettings::refused,
                     [&](const QString& channel, const QString& property, const QString& why) {
                         refused.append(channel + u' ' + property + u' ' + why);
                     });
    xfconf.refusing = true;
    EXPECT_TRUE(settings.write("xfce4-desktop", "/desktop-icons/style", 2).ok());
    EXPECT_TRUE(eventually([&] { return settings.read("xfce4-desktop", "/desktop-icons/style") == QVariant(0); }));
    EXPECT_EQ(refused, QStringList{"xfce4-desktop /desktop-icons/style locked"});
    xfconf.refusing = false;

    // Changed by someone else: the daemon tells, and the value follows.
    QDBusMessage told = QDBusMessage::createSignal("/org/xfce/Xfconf", "org.xfce.Xfconf", "PropertyChanged");
    told << QStringLiteral("xsettings") << QStringLiteral("/Net/ThemeName")
         << QVariant::fromValue(QDBusVariant(QStringLiteral("Greybird-dark")));
    ASSERT_TRUE(server.send(told));
    EXPECT_TRUE(eventually([&] { return settings.read("xsettings", "/Net/ThemeName") == QVariant("Greybird-dark"); }));

    // A daemon that starts again has what was read asked afresh.
    xfconf.properties.insert("xsettings /Net/ThemeName", QStringLiteral("Adwaita"));
    ASSERT_TRUE(server.unregisterService("org.xfce.Xfconf"));
    ASSERT_TRUE(server.registerService("org.xfce.Xfconf"));
    EXPECT_TRUE(eventually([&] { return settings.read("xsettings", "/Net/ThemeName") == QVariant("Adwaita"); }));

    const qsizetype before = xfconf.calls.size();
    BusXfconfSettings elsewhere(client, false);
    EXPECT_FALSE(elsewhere.read("xsettings", "/Net/ThemeName"));
    EXPECT_FALSE(elsewhere.write("xsettings", "/Net/ThemeName", "Adwaita").ok());
    QCoreApplication::processEvents();
    EXPECT_EQ(xfconf.calls.size(), before) << "another desktop's session never asks xfconf";

    EXPECT_EQ(BusXfconfSettings::valueOf(QVariant::fromValue(QDBusVariant(QStringList{"a"}))), std::nullopt);
    QDBusConnection::disconnectFromBus("tessary-test-xfconf-client");
    QDBusConnection::disconnectFromBus("tessary-test-xfconf");
}
