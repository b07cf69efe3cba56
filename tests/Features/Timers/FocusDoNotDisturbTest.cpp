#include "Features/Timers/FocusDoNotDisturb.h"

#include "Core/SystemState/SystemStateRecord.h"
#include "Platform/Desktop/Fake/FakeDesktopSettings.h"
#include "Platform/Desktop/Fake/FakeDoNotDisturb.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Log/Fake/FakeLogSink.h"
#include "Platform/Desktop/Notifications/LinuxDoNotDisturb.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/PrivateXfconfd.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Timers::FocusDoNotDisturb;
using Features::Timers::FocusTransition;

namespace {

class FocusDoNotDisturbTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    bool recorded() { return !record.read(FocusDoNotDisturb::area).isEmpty(); }
    // Waits for what was asked of the desktop.
    static void settle(const FocusDoNotDisturb& focus) { ASSERT_TRUE(eventually([&] { return !focus.isBusy(); })); }

    QTemporaryDir folder;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("system-state.json"))};
    QStringList said;
    FocusDoNotDisturb::Say say = [this](const QString& sentence) { said.append(sentence); };
};

} // namespace

TEST_F(FocusDoNotDisturbTest, OnForEachWorkStretchAndPutBackAfterItOrAtTheNextLaunch)
{
    struct Case {
        const char* name;
        std::optional<bool> before;
        bool refuses;
        std::optional<bool> during;
        bool recorded;
        QStringList said;
    };
    const std::vector<Case> cases{
        {"off is switched on", false, false, true, true, {}},
        {"already on is left alone", true, false, true, false, {}},
        {"a desktop without it", std::nullopt, false, std::nullopt, false, {}},
        {"a refusal records nothing and is said", false, true, false, false,
         {FocusDoNotDisturb::notSwitchedOnSentence()}},
    };
    for (const Case& test : cases) {
        said.clear();
        Platform::Fake::FakeDoNotDisturb desktop;
        desktop.on = test.before;
        desktop.refuses = test.refuses;
        FocusDoNotDisturb focus(desktop, record, say);
        focus.workChanged(FocusTransition::workStarted);
        settle(focus);
        EXPECT_EQ(desktop.on, test.during) << test.name;
        EXPECT_EQ(recorded(), test.recorded) << test.name;
        focus.workChanged(FocusTransition::workEnded);
        settle(focus);
        EXPECT_EQ(desktop.on, test.before) << test.name;
        EXPECT_FALSE(recorded()) << test.name;
        EXPECT_EQ(said, test.said) << test.name;
    }

    Platform::Fake::FakeDoNotDisturb desktop;
    desktop.on = false;
    {
        FocusDoNotDisturb killed(desktop, record);
        killed.workChanged(FocusTransition::workStarted);
        settle(killed);
    }
    FocusDoNotDisturb relaunched(desktop, record);
    relaunched.launched(false);
    settle(relaunched);
    EXPECT_EQ(desktop.on, false) << "no stretch goes on: put back";
    EXPECT_FALSE(recorded());
}

// A stretch that goes on after a crash keeps it on; a put-back the desktop
// does not take keeps the record, is said, and is tried again.
TEST_F(FocusDoNotDisturbTest, AResumedStretchSwitchesItOnAgainAndAFailedPutBackKeepsTheRecord)
{
    Platform::Fake::FakeDoNotDisturb desktop;
    desktop.on = false;
    {
        FocusDoNotDisturb killed(desktop, record);
        killed.workChanged(FocusTransition::workStarted);
        settle(killed);
    }
    desktop.on = false; // an inhibition ends with the run that took it
    FocusDoNotDisturb relaunched(desktop, record, say);
    relaunched.launched(true);
    settle(relaunched);
    EXPECT_EQ(desktop.on, true) << "the stretch goes on, and so does Do Not Disturb";
    EXPECT_TRUE(recorded()) << "still to be put back after it";

    desktop.refuses = true; // the desktop's setting cannot be written, as at logout
    relaunched.workChanged(FocusTransition::workEnded);
    settle(relaunched);
    EXPECT_TRUE(recorded());
    EXPECT_EQ(said, QStringList{FocusDoNotDisturb::notPutBackSentence()});

    desktop.refuses = false;
    FocusDoNotDisturb next(desktop, record, say);
    next.launched(false);
    settle(next);
    EXPECT_EQ(desktop.on, false);
    EXPECT_FALSE(recorded());

    desktop.on = true;
    desktop.refuses = true;
    said.clear();
    next.workChanged(FocusTransition::workStarted);
    next.workChanged(FocusTransition::workEnded);
    settle(next);
    EXPECT_TRUE(said.isEmpty()) << "on already: nothing was switched, nothing to put back";
}

// The quit waits for the put-back, after what was asked before it, and
// says nothing more.
TEST_F(FocusDoNotDisturbTest, AtQuitItIsPutBackBeforeTheCallReturns)
{
    Platform::Fake::FakeDoNotDisturb desktop;
    desktop.on = false;
    FocusDoNotDisturb focus(desktop, record, say);
    focus.workChanged(FocusTransition::workStarted);
    focus.restoreBeforeQuit();
    EXPECT_EQ(desktop.sets, 2) << "switched on, then put back";
    EXPECT_EQ(desktop.on, false);
    EXPECT_FALSE(recorded());
    settle(focus);
    EXPECT_TRUE(said.isEmpty());
}

// Xfce's xfconf-query may take its whole bound: the stretch starts and ends
// without the caller waiting for it, and the requests keep their order.
TEST_F(FocusDoNotDisturbTest, AnXfconfQueryThatTakesItsTimeHoldsNoCaller)
{
    const QString value = folder.filePath(QStringLiteral("value"));
    const QString tool = folder.filePath(QStringLiteral("xfconf-query"));
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "sleep 0.3\n"
                 "shift 4\n"
                 "case \"$*\" in\n"
                 "  '') cat '" + QFile::encodeName(value) + "' ;;\n"
                 "  '-s '*) echo \"$2\" > '" + QFile::encodeName(value) + "' ;;\n"
                 "  *) exit 3 ;;\n"
                 "esac\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile stored(value);
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write("false\n");
    stored.close();

    Platform::Fake::FakeDesktopSettings settings;
    Platform::Linux::LinuxDoNotDisturb xfce(settings, "XFCE", tool);
    FocusDoNotDisturb focus(xfce, record, say);
    QElapsedTimer clock;
    clock.start();
    focus.workChanged(FocusTransition::workStarted);
    focus.workChanged(FocusTransition::workEnded);
    focus.workChanged(FocusTransition::workStarted);
    EXPECT_LT(clock.elapsed(), 250) << "three requests, each of one or more runs of 0.3 s";
    settle(focus);
    EXPECT_EQ(xfce.isOn().value(), true) << "the last request ran last";
    EXPECT_TRUE(recorded());
    EXPECT_TRUE(said.isEmpty());
}

// A desktop service that does not answer leaves the stretch without Do Not
// Disturb: that is said, naming the service, once however many stretches
// start, and said again only after it has answered in between.
TEST_F(FocusDoNotDisturbTest, AServiceThatDoesNotAnswerIsSaidOnceUntilItAnswersAgain)
{
    Platform::Fake::FakeDoNotDisturb desktop;
    desktop.on = false;
    desktop.unanswered = QStringLiteral("the desktop's settings service");
    FocusDoNotDisturb focus(desktop, record, say);
    const QString sentence = FocusDoNotDisturb::notAnsweredSentence(desktop.unanswered);
    for (int stretch = 0; stretch < 3; ++stretch) {
        focus.workChanged(FocusTransition::workStarted);
        focus.workChanged(FocusTransition::workEnded);
    }
    settle(focus);
    EXPECT_EQ(said, QStringList{sentence});
    EXPECT_EQ(sentence, QStringLiteral("Do Not Disturb could not be switched on because the desktop's settings service "
                                       "does not answer"));
    EXPECT_FALSE(recorded());
    EXPECT_EQ(desktop.sets, 0);
    EXPECT_TRUE(Platform::Fake::FakeBackends::installed().fakeLogSink().messages().contains(
        QStringLiteral("Do Not Disturb could not be switched on: the desktop's settings service does not answer")));

    desktop.unanswered.clear();
    focus.workChanged(FocusTransition::workStarted);
    focus.workChanged(FocusTransition::workEnded);
    settle(focus);
    desktop.unanswered = QStringLiteral("the desktop's settings service");
    focus.workChanged(FocusTransition::workStarted);
    settle(focus);
    EXPECT_EQ(said, (QStringList{sentence, sentence}));
}

// Xfce's settings daemon stopped (SIGSTOP) as a stretch starts: that is said,
// and once the daemon answers again the stretch gets Do Not Disturb after
// all, without a new stretch; it is put back when the stretch ends.
TEST_F(FocusDoNotDisturbTest, SwitchingOnIsAskedAgainUntilTheDesktopTakesIt)
{
    PrivateBus bus;
    REQUIRE_SERVER(bus);
    PrivateXfconfd xfconfd(bus.address());
    REQUIRE_SERVER(xfconfd);
    ScopedEnvironment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    const QString channel = QStringLiteral("xfce4-notifyd");
    const QString property = QStringLiteral("/do-not-disturb");
    ASSERT_TRUE(xfconfd.set(channel, property, QStringLiteral("bool"), QStringLiteral("false")));

    Platform::Fake::FakeDesktopSettings settings;
    Platform::Linux::LinuxDoNotDisturb xfce(settings, "XFCE");
    FocusDoNotDisturb focus(xfce, record, say, std::chrono::milliseconds(200));
    xfconfd.stall();
    focus.workChanged(FocusTransition::workStarted);
    const QString unanswered = FocusDoNotDisturb::notAnsweredSentence(QStringLiteral("the desktop's settings service"));
    ASSERT_TRUE(eventually([&] { return said.contains(unanswered); })) << said.join(u'\n').toStdString();

    xfconfd.resume();
    EXPECT_TRUE(eventually([&] { return xfconfd.get(channel, property) == QStringLiteral("true"); }))
        << "switched on once the daemon answered";
    EXPECT_EQ(said, QStringList{unanswered}) << "said once";
    settle(focus);
    EXPECT_TRUE(recorded());

    focus.workChanged(FocusTransition::workEnded);
    settle(focus);
    EXPECT_EQ(xfconfd.get(channel, property), QStringLiteral("false"));
    EXPECT_FALSE(recorded());
}

