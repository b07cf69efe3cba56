#include "Features/Notifications/MirroredNotification.h"
#include "Features/Notifications/RecentNotificationsTexts.h"

#include <gtest/gtest.h>

using namespace Features::Notifications;
using EmptyState = RecentNotificationsTexts::EmptyState;

TEST(RecentNotificationsTexts, HeaderCountsAndTheEmptyMessageFollowsTheFirstMatch)
{
    EXPECT_EQ(RecentNotificationsTexts::header(0), "Recent Notifications");
    EXPECT_EQ(RecentNotificationsTexts::header(3), "Recent Notifications, 3");

    struct Case {
        qsizetype entries;
        bool running;
        bool refused;
        EmptyState state;
        const char* beginning;
    };
    const Case cases[] = {
        {2, false, true, EmptyState::none, ""},
        {0, false, true, EmptyState::switchedOff, "Switched off. Tessary can keep"},
        {0, true, true, EmptyState::refused, "This session's message bus does not let Tessary watch notifications."},
        {0, true, false, EmptyState::nothingYet, "Nothing yet. Banners that appear"},
    };
    for (const Case& c : cases) {
        const EmptyState state = RecentNotificationsTexts::emptyState(c.entries, c.running, c.refused);
        EXPECT_EQ(state, c.state) << c.beginning;
        const QString message = RecentNotificationsTexts::emptyMessage(state);
        EXPECT_TRUE(*c.beginning ? message.startsWith(QString::fromUtf8(c.beginning)) : message.isEmpty()) << c.beginning;
    }
    EXPECT_EQ(RecentNotificationsTexts::refusedWarning(),
              "This session's message bus does not let Tessary watch notifications.");
    const QString footer = RecentNotificationsTexts::sectionFooter();
    EXPECT_TRUE(footer.startsWith("Reads each banner as it is sent, on the session's message bus, and keeps the last 50"));
    EXPECT_TRUE(footer.contains("left exactly as the desktop shows them."));
    EXPECT_FALSE(footer.contains("Accessibility"));
}

TEST(RecentNotificationsTexts, CopyTextJoinsWhatIsThereOnePerLine)
{
    struct Case {
        QString title;
        std::optional<QString> subtitle;
        QString body;
        QString copied;
    };
    const Case cases[] = {
        {"Lunch", std::nullopt, "", "Lunch"},
        {"Lunch", QString("Today"), "At one", "Lunch\nToday\nAt one"},
        {"Lunch", QString(""), "At one", "Lunch\nAt one"},
        {"", std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        const MirroredNotification entry{QUuid::createUuid(), {}, "Mail", c.title, c.subtitle, c.body, std::nullopt};
        EXPECT_EQ(RecentNotificationsTexts::copyText(entry), c.copied);
    }
    EXPECT_EQ(RecentNotificationsTexts::age(59), "now");
    EXPECT_EQ(RecentNotificationsTexts::age(60), "1 min. ago");
    EXPECT_EQ(RecentNotificationsTexts::age(7200), "2 hr. ago");
    EXPECT_EQ(RecentNotificationsTexts::age(86400), "1 day ago");
}
