#include "Features/Notifications/NotificationMirrorService.h"
#include "Features/Notifications/NotificationPaletteSource.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Notifications/BusNotificationMonitor.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/StandInNotificationServer.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Features::Notifications;

// Another program's banner, with markup in its body as the protocol allows,
// reaches the palette through a stand-in notification server on a private
// bus: the row carries the text the markup shows, never the tags.
TEST(NotificationPaletteOnBus, MarkupBodiesBecomePlainTextRows)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    if (QStandardPaths::findExecutable(QStringLiteral("notify-send")).isEmpty())
        GTEST_SKIP() << "notify-send (libnotify-bin, from scripts/setup) is not installed";
    StandInNotificationServer server(bus.address());
    ASSERT_TRUE(server.isServing());
    Platform::Linux::BusNotificationMonitor monitor(bus.address());
    Platform::Fake::FakeApplicationCatalogue catalogue;
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeFrontmostApplication frontmost;
    NotificationMirrorService service{{monitor, catalogue, running, frontmost}};
    service.start();
    ASSERT_TRUE(eventually([&] { return !service.isPriming(); }));

    ASSERT_TRUE(StandInNotificationServer::notifySend(
        bus.address(), {"-a", "Chat", "<i>Alex</i>",
                        "<b>Deploy</b> &amp; <a href=\"https://example.org\">review</a> <img src=\"x.png\" alt=\"now\"/>"}));
    ASSERT_TRUE(eventually([&] { return service.entries().size() == 1; }));

    NotificationPaletteSource source(service, [] {});
    const QList<Shell::Action> rows = source.rows({});
    ASSERT_EQ(rows.size(), 2);
    const Shell::Action& row = rows.at(1);
    ASSERT_TRUE(row.subtitle());
    EXPECT_TRUE(row.subtitle()->startsWith("Chat: Deploy & review")) << row.subtitle()->toStdString();
    EXPECT_FALSE(row.subtitle()->contains(u'<'));
    EXPECT_FALSE(row.subtitle()->contains("href"));
    // The title is the summary as sent: plain text by the protocol, shown as such.
    EXPECT_EQ(row.title(), "<i>Alex</i>");
    service.stop();
}
