#include "Platform/Desktop/Notifications/FreedesktopNotifier.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/RequireServer.h"
#include "Support/StandInNotificationServer.h"

#include <gtest/gtest.h>

using Platform::Linux::FreedesktopNotifier;

namespace {

class FreedesktopNotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
    }

    PrivateBus bus;
};

} // namespace

TEST_F(FreedesktopNotifierTest, PostsEscapedMarkupAndReplacesByKey)
{
    StandInNotificationServer server{bus.address()};
    ASSERT_TRUE(server.isServing());
    FreedesktopNotifier notifier{bus.address()};
    EXPECT_TRUE(notifier.canNotify());
    EXPECT_EQ(notifier.isAuthorised(), std::nullopt);

    notifier.post({QStringLiteral("Disk <b>full</b>"), QStringLiteral("Now <b>8%</b> & falling"), QStringLiteral("disk.free")});
    notifier.post({QStringLiteral("Battery"), QStringLiteral("Now 18%"), QStringLiteral("battery.low")});
    ASSERT_TRUE(eventually([&] { return server.notified().size() == 2; }));
    EXPECT_EQ(notifier.isAuthorised(), true);
    EXPECT_EQ(server.capabilityQuestions(), 1);
    // The summary is plain by the protocol; the body is shown literally.
    EXPECT_EQ(server.notified()[0].summary, "Disk <b>full</b>");
    EXPECT_EQ(server.notified()[0].body, "Now &lt;b&gt;8%&lt;/b&gt; &amp; falling");
    EXPECT_EQ(server.notified()[0].replacesId, 0u);

    // Once the server named its id, the same key replaces it; another key does not.
    eventually([] { return false; }, 300); // the server's answers travel back
    notifier.post({QStringLiteral("Disk full"), QStringLiteral("Now 7%"), QStringLiteral("disk.free")});
    ASSERT_TRUE(eventually([&] { return server.notified().size() == 3; }));
    EXPECT_EQ(server.notified()[2].replacesId, 1u);
    EXPECT_EQ(server.capabilityQuestions(), 1);
}

TEST_F(FreedesktopNotifierTest, APlainServerGetsTheBodyAsWritten)
{
    StandInNotificationServer server{bus.address()};
    ASSERT_TRUE(server.isServing());
    server.setCapabilities({QStringLiteral("body")});
    FreedesktopNotifier notifier{bus.address()};
    std::optional<bool> answered;
    notifier.requestAuthorisation([&answered](bool answer) { answered = answer; });
    ASSERT_TRUE(eventually([&] { return answered.has_value(); }));
    EXPECT_TRUE(*answered);
    notifier.post({QStringLiteral("Title"), QStringLiteral("<b>as is</b>"), QStringLiteral("k")});
    ASSERT_TRUE(eventually([&] { return server.notified().size() == 1; }));
    EXPECT_EQ(server.notified()[0].body, "<b>as is</b>");
}

TEST_F(FreedesktopNotifierTest, WithoutAServerNothingCanBePostedAndTheQuestionFails)
{
    FreedesktopNotifier notifier{bus.address()};
    EXPECT_FALSE(notifier.canNotify());
    std::optional<bool> answered;
    notifier.requestAuthorisation([&answered](bool answer) { answered = answer; });
    ASSERT_TRUE(eventually([&] { return answered.has_value(); }, 30000));
    EXPECT_FALSE(*answered);
    EXPECT_EQ(notifier.isAuthorised(), false);
    QString failure;
    notifier.post({QStringLiteral("T"), QStringLiteral("B"), QStringLiteral("k")},
                  [&failure](const QString& sentence) { failure = sentence; });
    ASSERT_TRUE(eventually([&] { return !failure.isEmpty(); }, 30000));
}
