#include "Features/Timers/TimerStore.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Timers/TimerStateJson.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

using namespace Features::Timers;

namespace {

struct TimerStoreRig : StoreFolder {
    TimerStoreRig() : StoreFolder(QStringLiteral("timers.json"))
    {
        store = std::make_unique<TimerStore>(path(), clock);
        store->setNow(settingAsideAt);
    }
    ManualGatheringClock clock;
    std::unique_ptr<TimerStore> store;

    std::optional<TimerState> stored() const { return TimerStateJson::decode(read(file())); }
};

TimerState withLaps(int count)
{
    TimerState state;
    for (int lap = 1; lap <= count; ++lap)
        state.stopwatch.laps.append(lap);
    return state;
}

bool loggedUnreadable()
{
    for (const Base::LogEntry& entry : Platform::Fake::FakeBackends::installed().fakeLogSink().entries()) {
        if (entry.message.startsWith(QStringLiteral("Timer file unreadable: ")))
            return true;
    }
    return false;
}

} // namespace

TEST(TimerStore, TenSavesInTheWindowGiveOneWriteOfTheLast)
{
    TimerStoreRig rig;
    EXPECT_EQ(rig.store->load(), TimerState{});
    for (int count = 1; count <= 10; ++count)
        rig.store->save(withLaps(count));
    EXPECT_EQ(rig.clock.pendingTimers(), 1);
    EXPECT_FALSE(QFileInfo::exists(rig.file()));
    rig.clock.advance(TimerStore::saveWindow);
    rig.store->flush();
    EXPECT_EQ(rig.stored(), withLaps(10));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(rig.file()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(TimerStore, FlushWritesAtOnceAndTheLaterWindowWritesNothing)
{
    TimerStoreRig rig;
    rig.store->flush();
    EXPECT_FALSE(QFileInfo::exists(rig.file()));
    rig.store->save(withLaps(2));
    rig.store->flush();
    EXPECT_EQ(rig.stored(), withLaps(2));
    ASSERT_TRUE(QFile::remove(rig.file()));
    rig.clock.advance(1);
    rig.store->flush();
    EXPECT_FALSE(QFileInfo::exists(rig.file()));
}

TEST(TimerStore, AFileThatCannotBeUsedIsSetAsideNeverWrittenOver)
{
    for (const QByteArray& bytes : {QByteArray("not json"), QByteArray(R"({"focus":{"phase":"nap","phaseDuration":1,"breakDuration":0}})")}) {
        TimerStoreRig rig;
        rig.plant(bytes);
        Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
        EXPECT_EQ(rig.store->load(), TimerState{});
        EXPECT_TRUE(loggedUnreadable());
        EXPECT_EQ(rig.read(rig.aside()), bytes);
        rig.store->save(withLaps(1));
        rig.store->flush();
        EXPECT_EQ(rig.stored(), withLaps(1));
    }
    // Reading fails (a folder where the file should be): set aside as well.
    TimerStoreRig rig;
    ASSERT_TRUE(QDir(rig.path()).mkdir(QStringLiteral("timers.json")));
    rig.store->load();
    EXPECT_TRUE(QFileInfo(rig.aside()).isDir());
}

TEST(TimerStore, WhenTheUnreadableFileCannotBeMovedNothingIsSavedThisRun)
{
    TimerStoreRig rig;
    rig.plant("not json");
    rig.takeEveryAsideName();
    rig.store->load();
    EXPECT_TRUE(rig.store->isSavingRefused());
    rig.store->save(withLaps(3));
    rig.clock.advance(1);
    rig.store->flush();
    EXPECT_EQ(rig.read(rig.file()), QByteArray("not json"));
}
