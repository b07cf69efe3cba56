#include "Features/Disks/DiskPaletteRows.h"
#include "Features/Docker/DockerPaletteRows.h"
#include "Features/Docker/DockerQuery.h"
#include "Features/Network/NetworkPaletteRows.h"
#include "Features/Ports/PortPaletteRows.h"
#include "Support/DrawnColours.h"
#include "Support/PaletteShot.h"

#include <gtest/gtest.h>

namespace {

// The palette listing the network, disk, port and container rows for a
// typed query, drawn offscreen; TESSARY_SCREENSHOTS keeps the pictures.
class NetworkDiskDockerView : public testing::Test, protected PaletteShot {
protected:
    // The ids listed for the query, with their picture drawn.
    QStringList shot(const char* query, const char* name)
    {
        model.setQuery(QString::fromUtf8(query));
        const QImage image = shoot(QString::fromUtf8(name));
        EXPECT_GT(coloursIn(image, image.rect()), 8) << query;
        return listedIDs();
    }
};

} // namespace

TEST_F(NetworkDiskDockerView, EachFamilyListsForItsWords)
{
    using namespace Features;
    using VpnStatus = Network::VPNConnection::Status;
    QList<Shell::Action> rows = Network::NetworkPaletteRows::rows(
        {{QStringLiteral("office"), QStringLiteral("Office"), true, VpnStatus::connected},
         {QStringLiteral("lab"), QStringLiteral("Lab"), true, VpnStatus::connecting}},
        {});
    Disks::Disk stick;
    stick.id = QStringLiteral("sdb1");
    stick.name = QStringLiteral("USB Stick");
    stick.isEjectable = true;
    rows += Disks::DiskPaletteRows::rows({stick}, {});
    rows += Ports::PortPaletteRows::rows(
        {{{3000, 100, QStringLiteral("node"), std::nullopt, true, Ports::ListeningPort::Reach::local},
          {5173, 101, QStringLiteral("node"), QStringLiteral("Vite"), true, Ports::ListeningPort::Reach::local}},
         32768,
         1},
        {});
    model.reload(rows);

    const Docker::DockerListing listing{
        Docker::DockerListing::Kind::containers,
        {{QStringLiteral("a1"), QStringLiteral("web"), QStringLiteral("nginx:latest"), QStringLiteral("running"),
          QStringLiteral("Up 2 hours"), QStringLiteral("8080"), QStringLiteral("shop")},
         {QStringLiteral("b2"), QStringLiteral("db"), QStringLiteral("postgres:16"), QStringLiteral("exited"),
          QStringLiteral("Exited (0) 2 hours ago"), {}, QStringLiteral("shop")}}};
    model.liveProvider = [&listing](const QString& query, const auto& deliver) {
        const std::optional<QString> filter = Docker::DockerQuery::filter(query);
        deliver(filter ? Docker::DockerPaletteRows::rows(listing, *filter, {}) : QList<Shell::Action>());
    };

    QStringList vpns = shot("vpn", "vpn").mid(0, 2);
    vpns.sort();
    EXPECT_EQ(vpns, (QStringList{"network.vpn.lab", "network.vpn.office"}));
    EXPECT_EQ(shot("speed", "speed-test").value(0), QStringLiteral("network.speedTest"));
    EXPECT_EQ(shot("eject", "disks").value(0), QStringLiteral("disks.eject.sdb1"));
    EXPECT_EQ(shot("kill port", "ports").mid(0, 2), (QStringList{"ports.stop.3000.node", "ports.stop.5173.node"}));
    EXPECT_EQ(shot("docker shop", "docker").mid(0, 2), (QStringList{"docker.a1", "docker.b2"}));
    EXPECT_EQ(shot("docker redis", "docker-notice").value(0), QStringLiteral("docker.notice"));
}
