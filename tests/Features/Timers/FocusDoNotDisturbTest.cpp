#include "Features/Timers/FocusDoNotDisturb.h"

#include "Core/SystemState/SystemStateRecord.h"
#include "Platform/Desktop/Fake/FakeDoNotDisturb.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Timers::FocusDoNotDisturb;
using Features::Timers::FocusTransition;

TEST(FocusDoNotDisturb, OnForEachWorkStretchAndPutBackAfterItOrAtTheNextLaunch)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Core::SystemStateRecord record(folder.filePath(QStringLiteral("system-state.json")));
    struct Case {
        const char* name;
        std::optional<bool> before;
        bool refuses;
        std::optional<bool> during;
        bool recorded;
    };
    const std::vector<Case> cases{
        {"off is switched on", false, false, true, true},
        {"already on is left alone", true, false, true, false},
        {"a desktop without it", std::nullopt, false, std::nullopt, false},
        {"a refusal records nothing", false, true, false, false},
    };
    for (const Case& test : cases) {
        Platform::Fake::FakeDoNotDisturb desktop;
        desktop.on = test.before;
        desktop.refuses = test.refuses;
        FocusDoNotDisturb focus(desktop, record);
        focus.workChanged(FocusTransition::workStarted);
        EXPECT_EQ(desktop.on, test.during) << test.name;
        EXPECT_EQ(!record.read(FocusDoNotDisturb::area).isEmpty(), test.recorded) << test.name;
        focus.workChanged(FocusTransition::workEnded);
        EXPECT_EQ(desktop.on, test.before) << test.name;
        EXPECT_TRUE(record.read(FocusDoNotDisturb::area).isEmpty()) << test.name;
    }

    Platform::Fake::FakeDoNotDisturb desktop;
    desktop.on = false;
    FocusDoNotDisturb(desktop, record).workChanged(FocusTransition::workStarted);
    desktop.on = true; // the run ended there; the desktop kept it on
    FocusDoNotDisturb relaunched(desktop, record);
    relaunched.restore();
    EXPECT_EQ(desktop.on, false);
    EXPECT_TRUE(record.read(FocusDoNotDisturb::area).isEmpty());
}
