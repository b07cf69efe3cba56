#include "Features/Clipboard/ClipboardStore.h"

#include "Features/Clipboard/ClipboardHistoryFile.h"
#include "Support/StoreFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>

using namespace Features::Clipboard;

namespace {

ClipboardEntry storedEntry(const QString& text)
{
    ClipboardEntry entry;
    entry.id = QUuid::createUuid();
    entry.payload = Core::Payload::text(text);
    entry.createdAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone::utc());
    entry.lastUsedAt = entry.createdAt;
    return entry;
}

ClipboardEntry imageEntryNaming(const QString& fileName)
{
    ClipboardEntry entry = storedEntry(QString());
    entry.payload = Core::Payload::image(Core::StoredImage{fileName, 10, 1, 1, QString(64, u'b')});
    return entry;
}

struct ClipboardFolder : StoreFolder {
    ClipboardFolder() : StoreFolder(QStringLiteral("clipboard-history.json")) {}

    QString images() const { return filePath(QStringLiteral("clipboard-images")); }
    std::unique_ptr<ClipboardStore> make() const
    {
        auto store = std::make_unique<ClipboardStore>(path(), ClipboardImageStore(images()));
        store->setNow(settingAsideAt);
        return store;
    }
};

} // namespace

TEST(ClipboardStore, NoFileIsAnEmptyHistoryAndTheFirstSaveIsPrivate)
{
    ClipboardFolder place;
    auto store = place.make();
    EXPECT_TRUE(store->load().isEmpty());
    EXPECT_FALSE(store->isPruningSuspended());
    const QList<ClipboardEntry> entries{storedEntry(QStringLiteral("one"))};
    store->scheduleSave(entries);
    store->flush();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(place.file()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(place.make()->load(), entries);
}

TEST(ClipboardStore, UnreadableFilesAreKeptAsideAndPruningStops)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool unreadable = false;
    };
    const QList<Case> cases{
        {"not json", "not json"},
        {"not a list", "{}"},
        {"entry without isPinned",
         R"([{"id":"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0","text":"a","createdAt":"2026-01-02T03:04:05Z","lastUsedAt":"2026-01-02T03:04:05Z"}])"},
        {"dates with fractions",
         R"([{"id":"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0","text":"a","createdAt":"2026-01-02T03:04:05.5Z","lastUsedAt":"2026-01-02T03:04:05Z","isPinned":false}])"},
        {"a folder where the file should be", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardFolder place;
        if (c.unreadable)
            ASSERT_TRUE(QDir(place.path()).mkdir(QStringLiteral("clipboard-history.json")));
        else
            place.plant(c.bytes);
        // An earlier kept file of the same second is not replaced.
        StoreFolder::write(place.aside(), "earlier");
        const QString old = place.images() + u'/' + QString(64, u'b') + QStringLiteral(".png");
        StoreFolder::write(old, "png", 600);

        auto store = place.make();
        EXPECT_TRUE(store->load().isEmpty());
        EXPECT_TRUE(store->isPruningSuspended());
        EXPECT_FALSE(QFileInfo::exists(place.file()));
        EXPECT_TRUE(QFileInfo::exists(place.aside() + QStringLiteral("-2")));
        EXPECT_EQ(StoreFolder::read(place.aside()), "earlier");

        store->scheduleSave({});
        store->flush();
        EXPECT_TRUE(QFileInfo::exists(old));
        EXPECT_TRUE(QFileInfo::exists(place.file()));
    }
}

TEST(ClipboardStore, AHistoryThatCannotBeMovedAsideIsNeverOverwritten)
{
    ClipboardFolder place;
    place.plant("not json");
    place.takeEveryAsideName();
    auto store = place.make();
    EXPECT_TRUE(store->load().isEmpty());
    EXPECT_TRUE(store->isSavingRefused());
    store->scheduleSave({storedEntry(QStringLiteral("new"))});
    store->flush();
    EXPECT_EQ(StoreFolder::read(place.file()), "not json");
}

TEST(ClipboardStore, AHundredSchedulesDuringAWriteMakeTwoWrites)
{
    ClipboardFolder place;
    auto store = place.make();
    QSemaphore firstWriteStarted, releaseFirstWrite;
    std::atomic<int> writes = 0;
    QList<QList<ClipboardEntry>> written;
    store->setBeforeWrite([&](const QList<ClipboardEntry>& entries) {
        written.append(entries);
        if (++writes == 1) {
            firstWriteStarted.release();
            releaseFirstWrite.acquire();
        }
    });
    store->scheduleSave({storedEntry(QStringLiteral("first"))});
    firstWriteStarted.acquire();
    QList<ClipboardEntry> newest;
    for (int i = 0; i < 100; ++i) {
        newest = {storedEntry(QString::number(i))};
        store->scheduleSave(newest);
    }
    releaseFirstWrite.release();
    store->flush();
    EXPECT_EQ(writes.load(), 2);
    EXPECT_EQ(written.last(), newest);
    EXPECT_EQ(place.make()->load(), newest);

    // Nothing pending: no write.
    store->flush();
    EXPECT_EQ(writes.load(), 2);
}

TEST(ClipboardStore, PrunesOnlyOldUnnamedImages)
{
    ClipboardFolder place;
    auto store = place.make();
    // Named as the image store names them: the digest and ".png".
    const QString young = place.images() + u'/' + QString(64, u'a') + QStringLiteral(".png");
    const QString old = place.images() + u'/' + QString(64, u'b') + QStringLiteral(".png");
    const QString pinnedName = QString(64, u'c') + QStringLiteral(".png");
    StoreFolder::write(young, "png", 30);
    StoreFolder::write(old, "png", 120);
    StoreFolder::write(place.images() + u'/' + pinnedName, "png", 100000);
    ClipboardEntry pinned = imageEntryNaming(pinnedName);
    pinned.isPinned = true;
    store->scheduleSave({pinned});
    store->flush();
    EXPECT_TRUE(QFileInfo::exists(young));
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(place.images() + u'/' + pinnedName));
}
