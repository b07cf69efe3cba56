#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Servers/ServerService.h"
#include "Features/Servers/ServersPageModel.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/UI/ServersPage.h"
#include "Features/Servers/UI/TunnelEditor.h"
#include "Features/Servers/UI/TunnelsCardView.h"
#include "Features/Servers/FakeTunnelProcess.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>

using namespace Features::Servers;

namespace {

// Whether some pixel is within a few steps of that colour.
bool shows(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 12 && std::abs(pixel.green() - colour.green()) < 12
                && std::abs(pixel.blue() - colour.blue()) < 12)
                return true;
        }
    }
    return false;
}

const QColor green(0x34, 0xc7, 0x59);
const QColor yellow(0xff, 0xcc, 0x00);
const QColor orange(0xff, 0x95, 0x00);

// A server with one tunnel up and one waiting to try again.
struct ScreenRig {
    QTemporaryDir folder;
    ManualGatheringClock clock;
    QSet<qint64> listening;
    QList<QPointer<FakeTunnelProcess>> processes;
    ServerService servers{ServerService::Environment{
        .directory = folder.path(),
        .home = folder.path(),
        .runInTerminal = [](const QString&) { return Base::Result<void>(); },
        .now = [] { return QDateTime::currentDateTimeUtc(); },
    }};
    TunnelService tunnels{TunnelService::Environment{
        .directory = folder.path(),
        .home = folder.path(),
        .executable = QStringLiteral("/usr/bin/ssh"),
        .startProcess = [this](const QString&, const QStringList& arguments) -> std::unique_ptr<TunnelProcess> {
            auto process = std::make_unique<FakeTunnelProcess>(9, arguments);
            processes.append(process.get());
            return process;
        },
        .serverLookup = [this](const QUuid& id) { return servers.server(id); },
        .clock = &clock,
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .isListening = [this](qint64 port) { return listening.contains(port); },
        .endLeftover = [](const RecordedProcess&) { return false; },
    }};

    SSHServer populate()
    {
        SSHServer server = SSHServer::blank();
        server.name = QStringLiteral("Production web");
        server.host = QStringLiteral("web.example.com");
        server.user = QStringLiteral("deploy");
        server.port = 2222;
        servers.add(server);
        const Tunnel up{.id = QUuid::createUuid(), .serverID = server.id, .name = QStringLiteral("Postgres"),
                        .kind = Tunnel::Kind::local, .localPort = 15432, .targetHost = QStringLiteral("db.internal"),
                        .remotePort = 5432};
        const Tunnel retrying{.id = QUuid::createUuid(), .serverID = server.id, .name = QStringLiteral("Preview"),
                              .kind = Tunnel::Kind::remote, .localPort = 3000,
                              .targetHost = QStringLiteral("localhost"), .remotePort = 8080};
        tunnels.save(up);
        tunnels.save(retrying);
        tunnels.start(up.id);
        listening.insert(15432);
        clock.advance(0.3);
        tunnels.start(retrying.id);
        processes.last()->finish("ssh: connect to host web.example.com port 2222: Connection refused\n");
        QCoreApplication::processEvents();
        return server;
    }
};

} // namespace

TEST(ServersScreenshots, TheEmptyPage)
{
    ScreenRig rig;
    ServersPage page(rig.servers, rig.tunnels);
    const QImage image = shownPicture(page, {760, 520}, QStringLiteral("servers-empty.png"));
    EXPECT_TRUE(page.showsEmptyState());
    EXPECT_FALSE(shows(image, green));
}

TEST(ServersScreenshots, AServerWithAnUpAndARetryingTunnel)
{
    ScreenRig rig;
    const SSHServer server = rig.populate();
    ServersPage page(rig.servers, rig.tunnels);
    page.model().select(server.id);
    const QImage image = shownPicture(page, {760, 720}, QStringLiteral("servers-tunnels.png"));
    EXPECT_TRUE(shows(image, green));
    EXPECT_TRUE(shows(image, yellow));
}

TEST(ServersScreenshots, TheTunnelEditorWithAProblem)
{
    Tunnel tunnel{.id = QUuid::createUuid(), .serverID = QUuid::createUuid(), .name = QStringLiteral("Web"),
                  .kind = Tunnel::Kind::local, .localPort = 80, .targetHost = QStringLiteral("localhost"),
                  .remotePort = 8080};
    TunnelEditor editor(tunnel, [](const Tunnel&) {}, [] {});
    const QImage image = shownPicture(editor, {400, 460}, QStringLiteral("tunnel-editor.png"));
    EXPECT_FALSE(editor.problemText().isEmpty());
    EXPECT_TRUE(shows(image, orange));
}

TEST(ServersScreenshots, TheTunnelsCard)
{
    ScreenRig rig;
    rig.populate();
    TunnelsCardView card(rig.tunnels, false);
    const QImage image = shownPicture(card, {320, 110}, QStringLiteral("tunnels-card.png"));
    EXPECT_EQ(card.rowCount(), 2);
    EXPECT_TRUE(shows(image, green));
    EXPECT_TRUE(shows(image, yellow));
}
