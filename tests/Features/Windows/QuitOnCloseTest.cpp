#include "Features/Windows/QuitOnClosePolicy.h"
#include "Features/Windows/QuitOnCloseWatch.h"

#include <gtest/gtest.h>

using namespace Features::Windows;

namespace {

using Mode = QuitOnClosePolicy::Mode;

TEST(QuitOnClosePolicyTest, CoversByModeAndListButNeverTheDesktopOrItself)
{
    const std::optional<QString> own = QStringLiteral("tessary");
    struct Case {
        Mode mode;
        QSet<QString> apps;
        std::optional<QString> identifier;
        bool isRegular;
        bool covered;
    };
    const Case cases[] = {
        {Mode::only, {}, QStringLiteral("gedit"), true, false},
        {Mode::only, {"gedit"}, QStringLiteral("gedit"), true, true},
        {Mode::allExcept, {}, QStringLiteral("gedit"), true, true},
        {Mode::allExcept, {"gedit"}, QStringLiteral("gedit"), true, false},
        {Mode::allExcept, {}, QStringLiteral("org.gnome.Nautilus"), true, false},
        {Mode::allExcept, {}, QStringLiteral("tessary"), true, false},
        {Mode::allExcept, {}, QStringLiteral("gedit"), false, false},
        {Mode::allExcept, {}, std::nullopt, true, false},
        {Mode::allExcept, {}, QString(), true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ((QuitOnClosePolicy{c.mode, c.apps}.covers(c.identifier, c.isRegular, own)), c.covered)
            << c.identifier.value_or("none").toStdString();
    EXPECT_EQ(QuitOnClosePolicy::modeNamed("allExcept"), Mode::allExcept);
    EXPECT_EQ(QuitOnClosePolicy::modeNamed("AllExcept"), Mode::only);
}

TEST(QuitOnCloseWatchTest, QuitsOnlyFromSomeWindowsToNoneWithNothingElsewhere)
{
    using Count = QuitOnCloseWatch::Count;
    QuitOnCloseWatch alreadyEmpty;
    EXPECT_FALSE(alreadyEmpty.judge(alreadyEmpty.schedule(), Count{0, 0}));

    QuitOnCloseWatch watch;
    EXPECT_FALSE(watch.judge(watch.schedule(), Count{2, 0}));
    EXPECT_FALSE(watch.judge(watch.schedule(), Count{1, 0}));
    EXPECT_FALSE(watch.judge(watch.schedule(), Count{0, 1})); // still one on another desktop
    EXPECT_FALSE(watch.judge(watch.schedule(), Count{0, std::nullopt}));

    QuitOnCloseWatch closing;
    closing.judge(closing.schedule(), Count{1, 0});
    EXPECT_FALSE(closing.judge(closing.schedule(), Count{std::nullopt, 0})); // unreadable keeps the count
    EXPECT_EQ(closing.windowCount(), 1);
    EXPECT_TRUE(closing.judge(closing.schedule(), Count{0, 0}));
}

TEST(QuitOnCloseWatchTest, ANewerEventOrAHiddenAppKeepsItRunning)
{
    using Count = QuitOnCloseWatch::Count;
    QuitOnCloseWatch watch;
    watch.judge(watch.schedule(), Count{1, 0});
    const int closed = watch.schedule();
    const int reopened = watch.schedule();
    EXPECT_FALSE(watch.judge(closed, Count{0, 0}));
    EXPECT_FALSE(watch.judge(reopened, Count{1, 0}));

    QuitOnCloseWatch hidden;
    hidden.judge(hidden.schedule(), Count{1, 0});
    EXPECT_FALSE(hidden.judge(hidden.schedule(), Count{0, 0, true}));
    EXPECT_EQ(hidden.windowCount(), 0);
    EXPECT_FALSE(hidden.judge(hidden.schedule(), Count{0, 0}));
}

} // namespace
