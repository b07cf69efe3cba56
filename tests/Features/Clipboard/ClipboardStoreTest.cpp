#include "Features/Clipboard/ClipboardStore.h"

#include "Features/Clipboard/ClipboardHistoryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>
#include <utime.h>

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

void writeFile(const QString& path, const QByteArray& bytes, int ageSeconds = 0)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    if (ageSeconds > 0) {
        const time_t when = time(nullptr) - ageSeconds;
        utimbuf times{when, when};
        ::utime(QFile::encodeName(path).constData(), &times);
    }
}

struct StoreFolder {
    QTemporaryDir folder;
    QString images() const { return folder.filePath(QStringLiteral("clipboard-images")); }
    std::unique_ptr<ClipboardStore> make() const
    {
        auto store = std::make_unique<ClipboardStore>(folder.path(), ClipboardImageStore(images()));
        store->setNow([] { return QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc()); });
        return store;
    }
    QString history() const { return folder.filePath(QStringLiteral("clipboard-history.json")); }
};

} // namespace

TEST(ClipboardStore, NoFileIsAnEmptyHistoryAndTheFirstSaveIsPrivate)
{
    StoreFolder place;
    auto store = place.make();
    EXPECT_TRUE(store->load().isEmpty());
    EXPECT_FALSE(store->isPruningSuspended());
    const QList<ClipboardEntry> entries{storedEntry(QStringLiteral("one"))};
    store->scheduleSave(entries);
    store->flush();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(place.history()).constData(), &info), 0);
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
        StoreFolder place;
        if (c.unreadable)
            ASSERT_TRUE(QDir(place.folder.path()).mkdir(QStringLiteral("clipboard-history.json")));
        else
            writeFile(place.history(), c.bytes);
        // An earlier kept file of the same second is not replaced.
        writeFile(place.history() + QStringLiteral(".corrupt-1700000000"), "earlier");
        QDir().mkpath(place.images());
        writeFile(place.images() + QStringLiteral("/old.png"), "png", 600);

        auto store = place.make();
        EXPECT_TRUE(store->load().isEmpty());
        EXPECT_TRUE(store->isPruningSuspended());
        EXPECT_FALSE(QFileInfo::exists(place.history()));
        EXPECT_TRUE(QFileInfo::exists(place.history() + QStringLiteral(".corrupt-1700000000-2")));
        QFile earlier(place.history() + QStringLiteral(".corrupt-1700000000"));
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), "earlier");

        store->scheduleSave({});
        store->flush();
        EXPECT_TRUE(QFileInfo::exists(place.images() + QStringLiteral("/old.png")));
        EXPECT_TRUE(QFileInfo::exists(place.history()));
    }
}

TEST(ClipboardStore, AHistoryThatCannotBeMovedAsideIsNeverOverwritten)
{
    StoreFolder place;
    writeFile(place.history(), "not json");
    // Every name it could be moved to is taken.
    const QString aside = place.history() + QStringLiteral(".corrupt-1700000000");
    writeFile(aside, "taken");
    for (int n = 2; n <= 100; ++n)
        writeFile(aside + u'-' + QString::number(n), "taken");
    auto store = place.make();
    EXPECT_TRUE(store->load().isEmpty());
    EXPECT_TRUE(store->isSavingRefused());
    store->scheduleSave({storedEntry(QStringLiteral("new"))});
    store->flush();
    QFile kept(place.history());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "not json");
}

TEST(ClipboardStore, AHundredSchedulesDuringAWriteMakeTwoWrites)
{
    StoreFolder place;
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
    StoreFolder place;
    auto store = place.make();
    QDir().mkpath(place.images());
    writeFile(place.images() + QStringLiteral("/young.png"), "png", 30);
    writeFile(place.images() + QStringLiteral("/old.png"), "png", 120);
    writeFile(place.images() + QStringLiteral("/pinned.png"), "png", 100000);
    ClipboardEntry pinned = imageEntryNaming(QStringLiteral("pinned.png"));
    pinned.isPinned = true;
    store->scheduleSave({pinned});
    store->flush();
    EXPECT_TRUE(QFileInfo::exists(place.images() + QStringLiteral("/young.png")));
    EXPECT_FALSE(QFileInfo::exists(place.images() + QStringLiteral("/old.png")));
    EXPECT_TRUE(QFileInfo::exists(place.images() + QStringLiteral("/pinned.png")));
}
