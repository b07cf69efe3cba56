#include "Features/Clipboard/ClipboardAutoClear.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Fake/FakeSleepWatcher.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::Clipboard;
using Declared = Features::Clipboard::ClipboardSettings::Declared;

namespace {

struct AutoClearRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    ClipboardSettings settings{defaults};
    Platform::Fake::FakePasteboard pasteboard;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakeSleepWatcher sleep;
    ClipboardMonitor monitor{pasteboard, frontmost, secureInput, settings,
                             ClipboardImageStore(folder.filePath(QStringLiteral("images"))), {}};
    QDateTime clock = QDateTime(QDate(2026, 6, 1), QTime(9, 0), QTimeZone::utc());
    ClipboardAutoClear autoClear{pasteboard, sleep, monitor, settings, [this] { return clock; }};

    // Checks every 5 s for `seconds`; gives whether the clipboard was emptied.
    bool idleFor(int seconds)
    {
        const qint64 before = pasteboard.changeCount();
        for (int waited = 0; waited < seconds; waited += 5) {
            clock = clock.addSecs(5);
            autoClear.checkIdle();
        }
        return pasteboard.changeCount() != before && !pasteboard.text();
    }
    void copy(const QString& text)
    {
        pasteboard.writeText(text);
        autoClear.checkIdle();
    }
};

} // namespace

TEST(ClipboardAutoClear, ClearsAfterTheHeldIdleTimeOncePerCopy)
{
    struct Case {
        double interval;
        int clearsAfter;
    };
    for (const Case& c : {Case{30, 60}, Case{200000, 86400}, Case{90, 90}}) {
        SCOPED_TRACE(c.interval);
        AutoClearRig rig;
        rig.store.setObject(Declared::autoClearInterval.key, c.interval);
        rig.autoClear.start();
        rig.copy(QStringLiteral("secret"));
        EXPECT_FALSE(rig.idleFor(c.clearsAfter - 5));
        EXPECT_TRUE(rig.idleFor(5));
        // Nothing copied since: no second clear, by timer or by sleep.
        const qint64 cleared = rig.pasteboard.changeCount();
        rig.idleFor(c.clearsAfter * 2);
        EXPECT_EQ(rig.pasteboard.changeCount(), cleared);
        // The monitor does not take the emptied clipboard for a copy.
        EXPECT_EQ(rig.monitor.lastChangeCount(), cleared);
    }
}

TEST(ClipboardAutoClear, ACopyRestartsTheWait)
{
    AutoClearRig rig;
    rig.store.setObject(Declared::autoClearInterval.key, 60.0);
    rig.autoClear.start();
    EXPECT_FALSE(rig.idleFor(50));
    rig.copy(QStringLiteral("again"));
    EXPECT_FALSE(rig.idleFor(55));
    EXPECT_TRUE(rig.idleFor(5));
}

TEST(ClipboardAutoClear, SleepClearsOncePerCopy)
{
    AutoClearRig rig;
    rig.store.setObject(Declared::clearsOnSleep.key, true);
    rig.autoClear.start();
    EXPECT_TRUE(rig.sleep.isWatching());
    EXPECT_FALSE(rig.autoClear.isIdleTimerRunning());
    rig.pasteboard.writeText(QStringLiteral("a second ago"));
    rig.sleep.sleep();
    EXPECT_FALSE(rig.pasteboard.text());
    const qint64 cleared = rig.pasteboard.changeCount();
    rig.sleep.sleep();
    EXPECT_EQ(rig.pasteboard.changeCount(), cleared);
    rig.pasteboard.writeText(QStringLiteral("new"));
    rig.sleep.sleep();
    EXPECT_FALSE(rig.pasteboard.text());
    EXPECT_GT(rig.pasteboard.changeCount(), cleared + 1);
}

TEST(ClipboardAutoClear, StartingCountsFromNowAndBothOffStopsEverything)
{
    AutoClearRig rig;
    rig.pasteboard.writeText(QStringLiteral("long ago"));
    rig.clock = rig.clock.addSecs(3600);
    rig.store.setObject(Declared::autoClearInterval.key, 60.0);
    rig.store.setObject(Declared::clearsOnSleep.key, true);
    rig.autoClear.start();
    EXPECT_FALSE(rig.idleFor(55));
    EXPECT_TRUE(rig.idleFor(5));

    rig.store.setObject(Declared::autoClearInterval.key, 0.0);
    rig.store.setObject(Declared::clearsOnSleep.key, false);
    rig.autoClear.start();
    EXPECT_FALSE(rig.autoClear.isIdleTimerRunning());
    EXPECT_FALSE(rig.sleep.isWatching());
}
