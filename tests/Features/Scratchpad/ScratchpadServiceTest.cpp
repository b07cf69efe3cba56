#include "Features/Scratchpad/ScratchpadService.h"

#include "Base/Threads/SerialQueue.h"
#include "Core/FileSearch/ManualGatheringClock.h"
#include "Core/Settings/JsonRecords.h"
#include "Features/Scratchpad/ScratchpadStore.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTimeZone>

#include <sys/stat.h>

using Features::Scratchpad::ScratchNote;
using Features::Scratchpad::ScratchpadService;
using Features::Scratchpad::ScratchpadStore;

namespace {

// A service over its own folder, with time moved by hand.
struct ScratchpadRig : StoreFolder {
    ScratchpadRig() : StoreFolder(QStringLiteral("scratchpad.json")) {}

    ManualGatheringClock timers;
    QDateTime now = QDateTime(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc());
    std::unique_ptr<ScratchpadService> service;

    ScratchpadService& start()
    {
        auto store = std::make_unique<ScratchpadStore>(path());
        store->setNow(settingAsideAt);
        service = std::make_unique<ScratchpadService>(std::move(store), timers, [this] { return now; });
        return *service;
    }
    // Time passes; then whatever the store's queue was handed is done.
    void pass(double seconds)
    {
        now = now.addMSecs(qint64(seconds * 1000));
        timers.advance(seconds);
        drain();
    }
    void drain() const
    {
        QSemaphore done;
        service->store().queue().async([&done] { done.release(); });
        done.acquire();
    }
    QStringList storedTexts() const
    {
        QStringList texts;
        const auto notes = Core::JsonRecords::decodeList<ScratchNote>(read(file()));
        for (const ScratchNote& note : notes ? *notes : QList<ScratchNote>())
            texts.append(note.text);
        return texts;
    }
    QStringList texts() const
    {
        QStringList result;
        for (const ScratchNote& note : service->notes())
            result.append(note.text);
        return result;
    }
};

} // namespace

TEST(ScratchpadService, TheFirstStartHasOneEmptyNoteSelectedAndWritesNothing)
{
    ScratchpadRig rig;
    ScratchpadService& service = rig.start();
    ASSERT_EQ(service.notes().size(), 1);
    EXPECT_EQ(service.selected()->title(), QStringLiteral("Untitled"));
    EXPECT_EQ(service.selectedID(), service.notes().first().id);
    rig.pass(5);
    EXPECT_FALSE(QFileInfo::exists(rig.file()));
}

TEST(ScratchpadService, ABurstOfEditsIsWrittenOnceAfterTheLastWithItsState)
{
    ScratchpadRig rig;
    ScratchpadService& service = rig.start();
    const QUuid id = service.notes().first().id;
    for (const QString& typed : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")}) {
        service.update(id, typed);
        EXPECT_EQ(rig.timers.pendingTimers(), 1);
        rig.pass(0.125);
    }
    EXPECT_EQ(service.notes().first().modified, rig.now.addMSecs(-125));
    rig.pass(0.625);
    EXPECT_FALSE(QFileInfo::exists(rig.file()));
    EXPECT_TRUE(service.isSavePending());
    rig.pass(0.125);
    EXPECT_EQ(rig.storedTexts(), QStringList{QStringLiteral("abc")});
    EXPECT_FALSE(service.isSavePending());

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(rig.file()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(rig.read(rig.file()).contains('\n'));
}

TEST(ScratchpadService, FlushWritesAtOnceAndTheSameTextChangesNothing)
{
    ScratchpadRig rig;
    ScratchpadService& service = rig.start();
    const QUuid id = service.notes().first().id;
    service.update(id, QStringLiteral("kept"));
    rig.pass(0.1);
    service.flush();
    EXPECT_EQ(rig.storedTexts(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(rig.timers.pendingTimers(), 0);

    const QDateTime modified = service.notes().first().modified;
    rig.pass(1);
    service.update(id, QStringLiteral("kept"));
    EXPECT_EQ(service.notes().first().modified, modified);
    EXPECT_FALSE(service.isSavePending());
}

TEST(ScratchpadService, AnEditCancelsAWriteQueuedButNotYetStarted)
{
    ScratchpadRig rig;
    ScratchpadService& service = rig.start();
    const QUuid id = service.notes().first().id;
    service.update(id, QStringLiteral("old"));
    // The queue is busy while the delay runs out, so the write waits there.
    QSemaphore busy;
    service.store().queue().async([&busy] { busy.acquire(); });
    rig.timers.advance(0.8);
    service.update(id, QStringLiteral("new"));
    busy.release();
    rig.drain();
    EXPECT_FALSE(QFileInfo::exists(rig.file()));
    rig.pass(0.8);
    EXPECT_EQ(rig.storedTexts(), QStringList{QStringLiteral("new")});
}

TEST(ScratchpadService, RemovingMovesTheSelectionToTheNoteThatTookItsPlace)
{
    const struct {
        int selected;
        int removed;
        QString selectedAfter;
    } cases[] = {
        {2, 2, QStringLiteral("B")},
        {1, 1, QStringLiteral("C")},
        {0, 1, QStringLiteral("A")},
    };
    for (const auto& example : cases) {
        ScratchpadRig rig;
        ScratchpadService& service = rig.start();
        service.update(service.notes().first().id, QStringLiteral("A"));
        service.update(service.add().id, QStringLiteral("B"));
        service.update(service.add().id, QStringLiteral("C"));
        service.setSelectedID(service.notes().at(example.selected).id);
        service.remove(service.notes().at(example.removed).id);
        EXPECT_EQ(rig.texts().size(), 2);
        EXPECT_EQ(service.selected()->text, example.selectedAfter) << example.selected << example.removed;
        EXPECT_TRUE(service.isSavePending());
    }
}

TEST(ScratchpadService, RemovingTheOnlyNoteLeavesANewEmptyOneSelected)
{
    ScratchpadRig rig;
    ScratchpadService& service = rig.start();
    const QUuid only = service.notes().first().id;
    service.update(only, QStringLiteral("gone"));
    service.remove(only);
    ASSERT_EQ(service.notes().size(), 1);
    EXPECT_NE(service.notes().first().id, only);
    EXPECT_EQ(service.selectedID(), service.notes().first().id);
    EXPECT_EQ(rig.texts(), QStringList{QString()});
    rig.pass(0.8);
    EXPECT_EQ(rig.storedTexts(), QStringList{QString()});
}

TEST(ScratchpadService, NotesComeBackInTheirOrder)
{
    ScratchpadRig rig;
    ScratchpadService& service = rig.start();
    service.update(service.notes().first().id, QStringLiteral("first"));
    service.update(service.add().id, QStringLiteral("second"));
    service.flush();
    const QList<ScratchNote> written = service.notes();
    rig.service.reset();
    EXPECT_EQ(rig.start().notes(), written);
    EXPECT_EQ(rig.service->selected()->text, QStringLiteral("first"));
}

TEST(ScratchpadService, AFileThatCannotBeReadIsKeptAndNeverWrittenOver)
{
    const QByteArray unreadable[] = {
        "not json",
        "{}",
        R"([{"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","text":"x","modified":"2024-01-01"}])",
        R"([{"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","text":"x","modified":1e300}])",
    };
    for (const QByteArray& bytes : unreadable) {
        ScratchpadRig rig;
        rig.plant(bytes);
        Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
        ScratchpadService& service = rig.start();
        EXPECT_EQ(rig.texts(), QStringList{QString()}) << bytes.constData();
        EXPECT_EQ(rig.read(rig.aside()), bytes);
        bool logged = false;
        for (const Base::LogEntry& entry : Platform::Fake::FakeBackends::installed().fakeLogSink().entries())
            logged = logged || entry.message.startsWith(QStringLiteral("Scratchpad file unreadable: "));
        EXPECT_TRUE(logged);
        service.update(service.notes().first().id, QStringLiteral("fresh"));
        service.flush();
        EXPECT_EQ(rig.storedTexts(), QStringList{QStringLiteral("fresh")});
    }
}

TEST(ScratchpadService, AFileThatExistsButCannotBeReadIsMovedAsideBeforeTheFlushAtQuit)
{
    // A folder where the file should be opens, but reading it fails.
    ScratchpadRig rig;
    ASSERT_TRUE(QDir(rig.path()).mkdir(QStringLiteral("scratchpad.json")));
    ScratchpadService& service = rig.start();
    EXPECT_TRUE(QFileInfo(rig.aside()).isDir());
    service.flush();
    EXPECT_EQ(rig.storedTexts(), QStringList{QString()});
}

TEST(ScratchpadService, WhenTheUnreadableFileCannotBeMovedNothingIsSavedThisRun)
{
    ScratchpadRig rig;
    rig.plant("not json");
    rig.takeEveryAsideName();
    ScratchpadService& service = rig.start();
    EXPECT_TRUE(service.store().isSavingRefused());
    service.update(service.notes().first().id, QStringLiteral("typed"));
    rig.pass(0.8);
    service.flush();
    EXPECT_EQ(rig.read(rig.file()), QByteArray("not json"));
}
