#include "Platform/Network/FakeNetworkManagerService.h"
#include "Platform/Network/Connections/NetworkManagerVpnConnections.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <gtest/gtest.h>

using VpnConfiguration = Platform::VpnConnections::Configuration;
using VpnState = Platform::VpnConnections::State;
using VpnOutcome = Platform::VpnConnections::Outcome;

namespace {

using ConnectionSettings = QMap<QString, QVariantMap>;

const QString nmRoot = "/org/freedesktop/NetworkManager";
const QString nmActiveInterface = "org.freedesktop.NetworkManager.Connection.Active";

// NetworkManager with three saved connections: a wired one, an OpenVPN one
// ("Office", whose activation the plug-in refuses when `officeFails`) and a
// WireGuard one ("Home").
class NetworkManagerVpnConnectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        qDBusRegisterMetaType<ConnectionSettings>();
        server = QDBusConnection::connectToBus(bus.address(), "tessary-test-nm-vpn");
        ASSERT_TRUE(server.isConnected());
        saved = {{"/org/freedesktop/NetworkManager/Settings/1", {"wired-uuid", "Wired", "802-3-ethernet"}},
                 {"/org/freedesktop/NetworkManager/Settings/2", {"office-uuid", "Office", "vpn"}},
                 {"/org/freedesktop/NetworkManager/Settings/3", {"home-uuid", "Home", "wireguard"}}};
        setActive({});
        manager.methods["ListConnections"] = [this](const QDBusMessage& call) {
            QList<QDBusObjectPath> paths;
            for (const auto& [path, connection] : saved)
                paths.append(QDBusObjectPath(path));
            return call.createReply(QVariant::fromValue(paths));
        };
        manager.methods["GetSettings"] = [this](const QDBusMessage& call) {
            for (const auto& [path, connection] : saved) {
                if (path == call.path())
                    return call.createReply(QVariant::fromValue(ConnectionSettings{
                        {"connection", {{"uuid", connection[0]}, {"id", connection[1]}, {"type", connection[2]}}}}));
            }
            return call.createErrorReply(QDBusError::UnknownObject, "No such connection");
        };
        manager.methods["GetConnectionByUuid"] = [this](const QDBusMessage& call) {
            for (const auto& [path, connection] : saved) {
                if (connection[0] == call.arguments().value(0).toString())
                    return call.createReply(QVariant::fromValue(QDBusObjectPath(path)));
            }
            return call.createErrorReply("org.freedesktop.NetworkManager.Settings.InvalidConnection", "No connection with the UUID");
        };
        manager.methods["ActivateConnection"] = [this](const QDBusMessage& call) {
            const QString path = qvariant_cast<QDBusObjectPath>(call.arguments().value(0)).path();
            if (officeFails && path.endsWith("/2"))
                return call.createErrorReply("org.freedesktop.NetworkManager.Device.ConnectionActivationFailed", "The VPN plug-in failed");
            const QString uuid = path.endsWith("/2") ? "office-uuid" : "home-uuid";
            active.append({uuid, 1u});
            setActive(active);
            return call.createReply(QVariant::fromValue(QDBusObjectPath(activePath(active.size() - 1))));
        };
        manager.methods["DeactivateConnection"] = [this](const QDBusMessage& call) {
            deactivated.append(qvariant_cast<QDBusObjectPath>(call.arguments().value(0)).path());
            return call.createReply();
        };
        ASSERT_TRUE(server.registerVirtualObject("/org/freedesktop", &manager, QDBusConnection::SubPath));
        ASSERT_TRUE(server.registerService("org.freedesktop.NetworkManager"));
    }
    void TearDown() override
    {
        server.unregisterObject("/org/freedesktop");
        QDBusConnection::disconnectFromBus("tessary-test-nm-vpn");
    }

    static QString activePath(qsizetype index) { return QString("/org/freedesktop/NetworkManager/ActiveConnection/%1").arg(index); }

    void setActive(QList<QPair<QString, uint>> connections)
    {
        active = std::move(connections);
        QList<QDBusObjectPath> paths;
        for (qsizetype i = 0; i < active.size(); ++i) {
            paths.append(QDBusObjectPath(activePath(i)));
            manager.properties[activePath(i)][nmActiveInterface] = {{"Uuid", active[i].first}, {"State", active[i].second}};
        }
        manager.properties[nmRoot]["org.freedesktop.NetworkManager"] = {{"ActiveConnections", QVariant::fromValue(paths)}};
    }

    QList<VpnConfiguration> readAll(Platform::Linux::NetworkManagerVpnConnections& vpn)
    {
        std::optional<QList<VpnConfiguration>> read;
        vpn.read(&context, [&](QList<VpnConfiguration> list) { read = std::move(list); });
        EXPECT_TRUE(eventually([&] { return read.has_value(); }));
        return read.value_or(QList<VpnConfiguration>{});
    }

    VpnOutcome request(const std::function<void(std::function<void(VpnOutcome)>)>& send)
    {
        std::optional<VpnOutcome> outcome;
        send([&](VpnOutcome answer) { outcome = answer; });
        EXPECT_TRUE(eventually([&] { return outcome.has_value(); }));
        return outcome.value_or(VpnOutcome::unavailable);
    }

    PrivateBus bus;
    QDBusConnection server{QString()};
    FakeNetworkManagerService manager;
    QObject context;
    QList<QPair<QString, QStringList>> saved;
    QList<QPair<QString, uint>> active;
    QStringList deactivated;
    bool officeFails = false;
};

} // namespace

TEST_F(NetworkManagerVpnConnectionsTest, ConnectsListsTheStatesAndDisconnects)
{
    Platform::Linux::NetworkManagerVpnConnections vpn(bus.address());
    EXPECT_EQ(readAll(vpn), (QList<VpnConfiguration>{{"office-uuid", "Office", true, VpnState::disconnected},
                                                  {"home-uuid", "Home", true, VpnState::disconnected}}));

    EXPECT_EQ(request([&](auto done) { vpn.start("home-uuid", &context, done); }), VpnOutcome::accepted);
    EXPECT_EQ(readAll(vpn).last().state, VpnState::connecting);
    active[0].second = 2;
    setActive(active);
    EXPECT_EQ(readAll(vpn).last().state, VpnState::connected);

    EXPECT_EQ(request([&](auto done) { vpn.stop("home-uuid", &context, done); }), VpnOutcome::accepted);
    EXPECT_EQ(deactivated, QStringList{activePath(0)});
    EXPECT_EQ(request([&](auto done) { vpn.stop("office-uuid", &context, done); }), VpnOutcome::failed);
}

TEST_F(NetworkManagerVpnConnectionsTest, AConnectionFailingOnTheWayIsReportedAndShowsDisconnected)
{
    Platform::Linux::NetworkManagerVpnConnections vpn(bus.address());
    officeFails = true;
    EXPECT_EQ(request([&](auto done) { vpn.start("office-uuid", &context, done); }), VpnOutcome::failed);
    EXPECT_EQ(request([&](auto done) { vpn.start("gone-uuid", &context, done); }), VpnOutcome::unavailable);

    officeFails = false;
    EXPECT_EQ(request([&](auto done) { vpn.start("office-uuid", &context, done); }), VpnOutcome::accepted);
    active[0].second = 4; // the plug-in gave up after activation began
    setActive(active);
    EXPECT_EQ(readAll(vpn).first(), (VpnConfiguration{"office-uuid", "Office", true, VpnState::disconnected}));
}

// A bus where NetworkManager does not run, and no system bus at all: either
// way the list comes back empty and says why, rather than never coming.
TEST(NetworkManagerVpnConnections, WithoutNetworkManagerTheListIsEmptyAndSaysWhy)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    for (const QString& address : {bus.address(), QStringLiteral("unix:path=/nonexistent/tessary-no-bus")}) {
        Platform::Linux::NetworkManagerVpnConnections vpn(address);
        QObject context;
        std::optional<QList<VpnConfiguration>> read;
        vpn.read(&context, [&](QList<VpnConfiguration> list) { read = std::move(list); });
        ASSERT_TRUE(eventually([&] { return read.has_value(); })) << qPrintable(address);
        EXPECT_TRUE(read->isEmpty());
        EXPECT_EQ(vpn.unavailableReason(), QStringLiteral("NetworkManager is not running, so no VPN can be listed."));
    }
}

// A NetworkManager that takes the call and never answers is named where the
// list would show, not taken for one that is not running.
TEST_F(NetworkManagerVpnConnectionsTest, ANetworkManagerThatDoesNotAnswerIsNamed)
{
    manager.methods["ListConnections"] = [](const QDBusMessage&) { return QDBusMessage(); };
    Platform::Linux::NetworkManagerVpnConnections vpn(bus.address());
    EXPECT_TRUE(readAll(vpn).isEmpty());
    EXPECT_EQ(vpn.unavailableReason(), QStringLiteral("The network service (NetworkManager) did not answer."));
}
