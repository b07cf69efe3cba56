#include "Features/WindowSwitcher/WindowSwitcherService.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/SwitcherConfiguration.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Input/Fake/FakeSwitcherKeyGrab.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "Support/Eventually.h"

#include <QSemaphore>

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;
using Platform::DesktopWindow;
using KeyEvent = Platform::SwitcherKeyGrab::KeyEvent;

namespace {

constexpr int64_t switcherTab = 48;
constexpr uint64_t switcherOption = 0x80000;
constexpr uint64_t switcherShift = 0x20000;
constexpr int64_t switcherQ = 12;
constexpr int64_t switcherS = 1;
constexpr int64_t switcherW = 13;
constexpr int64_t switcherEscape = 53;

Platform::RunningApplication runningApp(qint32 pid, const QString& name, QList<quint64> windows = {})
{
    Platform::RunningApplication app;
    app.pid = pid;
    app.name = name;
    app.identifier = name.toLower();
    app.windows = std::move(windows);
    app.isRegular = true;
    return app;
}

struct SwitcherFixture : testing::Test {
    SwitcherFixture()
    {
        rules().write(WindowSwitcherSettings::enabled, true);
        Shell::ShortcutSetting::store(defaults, WindowSwitcherSettings::shortcutKey, std::nullopt,
                                      Core::GlobalShortcut{48, Core::GlobalShortcut::optionKey, QStringLiteral("\t")});
        running.setApplications({runningApp(100, "Front", {1001}), runningApp(200, "Mail", {2001, 2002}),
                                 runningApp(300, "Notes", {3001}), runningApp(999, "Tessary", {9001})});
        frontmost.frontProcessId = 100;
        windows.setWindows({{100, {{1001, 100, 0, "Front doc", false, QRect(0, 0, 400, 300)}}},
                            {200,
                             {{2001, 200, 0, "Inbox", false, QRect(10, 10, 800, 600)},
                              {2002, 200, 1, "Drafts", true, QRect(20, 20, 800, 600)}}}});
        layout.characters = {{switcherQ, U'q'}, {switcherS, U's'}, {switcherW, U'w'}};
    }

    Core::SettingsRules& rules() { return defaults.rules(); }
    KeyEvent event(KeyEvent::Kind kind, int64_t key, uint64_t flags)
    {
        clock += 1'000'000;
        return {kind, key, flags, clock, uint32_t(clock / 1'000'000)};
    }
    void press(int64_t key, uint64_t flags)
    {
        keys.send(event(KeyEvent::Kind::keyDown, key, flags));
        keys.send(event(KeyEvent::Kind::keyUp, key, flags));
        settle();
    }
    void releaseModifiers()
    {
        keys.send(event(KeyEvent::Kind::flagsChanged, 0, 0));
        settle();
    }
    void settle() { QCoreApplication::processEvents(); }
    QStringList ids() const
    {
        QStringList listed;
        for (const SwitcherItem& item : service.session()->items())
            listed.append(item.id());
        return listed;
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeSwitcherKeyGrab keys;
    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeAppQuit appQuit;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakeFrontmostApplication frontmost;
    uint64_t clock = 1'000'000'000;
    WindowSwitcherService service{{defaults, keys, windows, running, appQuit, layout, frontmost, 999}};
};

} // namespace

TEST(SwitcherConfiguration, TriggersFromTheShortcutAndSuperTab)
{
    using Core::GlobalShortcut;
    const GlobalShortcut optionTab{48, GlobalShortcut::optionKey, QStringLiteral("\t")};
    const GlobalShortcut commandTab{48, GlobalShortcut::cmdKey, QStringLiteral("\t")};
    const GlobalShortcut bare{48, 0, QStringLiteral("\t")};
    EXPECT_EQ(SwitcherConfiguration::triggers(true, optionTab, true),
              (QList<SwitcherTrigger>{{48, 0x80000}, {48, 0x100000}}));
    EXPECT_EQ(SwitcherConfiguration::triggers(true, commandTab, true), (QList<SwitcherTrigger>{{48, 0x100000}}));
    EXPECT_TRUE(SwitcherConfiguration::triggers(true, bare, false).isEmpty());
    EXPECT_TRUE(SwitcherConfiguration::triggers(false, optionTab, true).isEmpty());
}

TEST_F(SwitcherFixture, ApplyGrabsOnceRetriesARefusalAndLetsGoWhenOff)
{
    service.apply();
    service.apply();
    EXPECT_EQ(keys.grabs, 1);
    EXPECT_EQ(keys.triggers, (QList<Platform::SwitcherKeyGrab::Trigger>{{switcherTab, switcherOption}}));
    EXPECT_TRUE(windows.following);

    keys.refused = true;
    rules().write(WindowSwitcherSettings::replacesCommandTab, true);
    service.apply();
    EXPECT_TRUE(service.isTaken());
    service.apply();
    EXPECT_EQ(keys.grabs, 3);
    keys.refused = false;
    service.apply();
    EXPECT_FALSE(service.isTaken());
    EXPECT_EQ(keys.triggers.size(), 2);

    press(switcherTab, switcherOption);
    ASSERT_TRUE(service.session());
    rules().write(WindowSwitcherSettings::enabled, false);
    service.apply();
    EXPECT_FALSE(service.session());
    EXPECT_TRUE(keys.triggers.isEmpty());
    EXPECT_FALSE(keys.keyboardTaken);
}

TEST_F(SwitcherFixture, ChordOpensTabStepsAndLettingGoRaisesTheChoice)
{
    service.apply();
    press(switcherTab, switcherOption);
    ASSERT_TRUE(service.session());
    EXPECT_TRUE(keys.keyboardTaken);
    // Apps first, without this program; the app in front is not chosen first.
    EXPECT_EQ(ids(), QStringList({"100", "200", "300"}));
    EXPECT_EQ(*service.session()->selectedID(), "200");
    ASSERT_TRUE(eventually([&] { return service.isPresented() && ids().size() == 4; }));
    EXPECT_EQ(ids(), QStringList({"100.0", "200.0", "200.1", "300"}));
    EXPECT_EQ(*service.session()->selectedID(), "200.0");
    press(switcherTab, switcherOption);
    press(switcherTab, switcherOption | switcherShift);
    press(switcherTab, switcherOption);
    EXPECT_EQ(*service.session()->selectedID(), "200.1");
    releaseModifiers();
    EXPECT_FALSE(service.session());
    EXPECT_FALSE(keys.keyboardTaken);
    ASSERT_EQ(windows.raised.size(), 1);
    EXPECT_EQ(windows.raised.first().first, 2002u);
    EXPECT_EQ(windows.raised.first().second, 200);
    // The release reaches the window in front.
    EXPECT_EQ(keys.reposted.size(), 1);
}

TEST_F(SwitcherFixture, ShiftOpensBackwardsAndEscapeCancels)
{
    service.apply();
    press(switcherTab, switcherOption | switcherShift);
    EXPECT_EQ(*service.session()->selectedID(), "300");
    press(switcherEscape, switcherOption);
    EXPECT_FALSE(service.session());
    EXPECT_FALSE(keys.keyboardTaken);
    releaseModifiers();
    EXPECT_TRUE(windows.raised.isEmpty());
}

TEST_F(SwitcherFixture, ALateListingIsDroppedAndAQuickSwitchNeverShows)
{
    QSemaphore listingMayAnswer;
    windows.beforeListing = [&] { listingMayAnswer.acquire(); };
    bool everShown = false;
    QObject::connect(&service, &WindowSwitcherService::changed, [&] { everShown = everShown || service.isPresented(); });
    service.apply();
    press(switcherTab, switcherOption);
    releaseModifiers();
    EXPECT_FALSE(service.session());
    listingMayAnswer.release();
    QThread::msleep(150);
    settle();
    EXPECT_FALSE(service.session());
    EXPECT_FALSE(everShown);
    // Committed before any window was read: the app alone is brought forward.
    ASSERT_EQ(windows.raised.size(), 1);
    EXPECT_EQ(windows.raised.first(), std::make_pair(std::optional<quint64>(), qint32(200)));
}

TEST_F(SwitcherFixture, QQuitsAsTheFirstKeyAndFiltersAfterAnother)
{
    service.apply();
    press(switcherTab, switcherOption);
    ASSERT_TRUE(eventually([&] { return ids().size() == 4; }));
    press(switcherQ, switcherOption);
    ASSERT_EQ(appQuit.asked.size(), 1);
    EXPECT_EQ(appQuit.asked.first().pid, 200);
    EXPECT_EQ(ids(), QStringList({"100.0", "300"}));
    EXPECT_TRUE(service.session());
    press(switcherS, switcherOption);
    press(switcherQ, switcherOption);
    EXPECT_EQ(service.session()->filter(), "sq");
    EXPECT_EQ(appQuit.asked.size(), 1);
}

TEST_F(SwitcherFixture, WClosesTheSelectedWindowAtOnceEvenWhenItStays)
{
    service.apply();
    press(switcherTab, switcherOption);
    ASSERT_TRUE(eventually([&] { return ids().size() == 4; }));
    press(switcherW, switcherOption);
    EXPECT_EQ(windows.closed, QList<quint64>({2001}));
    EXPECT_EQ(ids(), QStringList({"100.0", "200.1", "300"}));
    EXPECT_EQ(*service.session()->selectedID(), "200.1");
}

TEST_F(SwitcherFixture, PicturesArriveAndAReopeningWithinThreeSecondsTakesNoneAgain)
{
    rules().write(WindowSwitcherSettings::showsPreviews, true);
    windows.setCandidates({{71, 100, 0, "Front doc", false, QRect(0, 0, 400, 300)},
                           {72, 200, 0, "Inbox", false, QRect(12, 10, 800, 600)}});
    service.apply();
    press(switcherTab, switcherOption);
    ASSERT_TRUE(eventually([&] { return service.thumbnails().size() == 2; }));
    EXPECT_EQ(service.thumbnails().value("200.0").size(), QSize(400, 300));
    // The minimised window has no picture.
    EXPECT_FALSE(service.thumbnails().contains("200.1"));
    EXPECT_EQ(windows.pictureCount(), 2);
    releaseModifiers();
    EXPECT_TRUE(service.thumbnails().isEmpty());

    press(switcherTab, switcherOption);
    ASSERT_TRUE(eventually([&] { return service.thumbnails().size() == 2; }));
    QThread::msleep(50);
    settle();
    EXPECT_EQ(windows.pictureCount(), 2);
    EXPECT_EQ(service.cachedPictures(), 2);
}

TEST_F(SwitcherFixture, AnAppThatQuitsLeavesTheOpenSession)
{
    service.apply();
    press(switcherTab, switcherOption);
    ASSERT_TRUE(eventually([&] { return ids().size() == 4; }));
    running.setApplications({runningApp(100, "Front", {1001}), runningApp(300, "Notes", {3001})});
    EXPECT_EQ(ids(), QStringList({"100.0", "300"}));
    windows.activate(300);
    releaseModifiers();
    press(switcherTab, switcherOption);
    // The app activated since is in front now; the other is chosen first.
    EXPECT_EQ(ids(), QStringList({"300", "100.0"}));
    EXPECT_EQ(*service.session()->selectedID(), "100.0");
}

TEST_F(SwitcherFixture, TheLastListingShowsAtOnceAndTheNewOneUpdatesItInPlace)
{
    service.apply();
    press(switcherTab, switcherOption);
    ASSERT_TRUE(eventually([&] { return ids().size() == 4; }));
    press(switcherEscape, switcherOption);
    releaseModifiers();

    QSemaphore listingMayAnswer;
    windows.beforeListing = [&] { listingMayAnswer.acquire(); };
    windows.setWindows({{100, {{1001, 100, 0, "Front doc", false, QRect(0, 0, 400, 300)}}},
                        {200,
                         {{2001, 200, 0, "Inbox", false, QRect(10, 10, 800, 600)},
                          {2002, 200, 1, "Drafts", true, QRect(20, 20, 800, 600)}}},
                        {300, {{3001, 300, 0, "Notes doc", false, QRect(30, 30, 400, 300)}}}});
    press(switcherTab, switcherOption);
    // Shown from what was known, before the new listing answers.
    EXPECT_TRUE(service.isPresented());
    EXPECT_EQ(ids(), QStringList({"100.0", "200.0", "200.1", "300"}));
    press(switcherTab, switcherOption);
    EXPECT_EQ(*service.session()->selectedID(), "200.1");

    listingMayAnswer.release();
    ASSERT_TRUE(eventually([&] { return ids().contains("300.0"); }));
    EXPECT_EQ(ids(), QStringList({"100.0", "200.0", "200.1", "300.0"}));
    EXPECT_EQ(*service.session()->selectedID(), "200.1");
    releaseModifiers();
    ASSERT_EQ(windows.raised.size(), 1);
    EXPECT_EQ(windows.raised.first().first, 2002u);
}
