#include "Core/Settings/JsonRecords.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/ShelfSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ImageBytes.h"
#include "Support/StoreFolder.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>

using Features::Shelf::ShelfIncoming;
using Features::Shelf::ShelfItem;
using Features::Shelf::ShelfService;
using Features::Shelf::ShelfSettings;

namespace {

// A shelf over its own folder and settings.
struct ShelfRig : StoreFolder {
    ShelfRig() : StoreFolder(QStringLiteral("shelf.json")) {}

    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules settings{store};
    std::unique_ptr<ShelfService> service;

    ShelfService& start(const QString& folder = {})
    {
        service.reset();
        service = std::make_unique<ShelfService>(folder.isEmpty() ? path() : folder, settings);
        return *service;
    }
    QStringList titles() const
    {
        QStringList result;
        for (const ShelfItem& item : service->items())
            result.append(item.title());
        return result;
    }
    QStringList storedTitles() const
    {
        QStringList result;
        const auto items = Core::JsonRecords::decodeList<ShelfItem>(read(service->filePath()));
        for (const ShelfItem& item : items ? *items : QList<ShelfItem>())
            result.append(item.title());
        return result;
    }
    QStringList images() const { return QDir(service->images().directory()).entryList(QDir::Files); }
};

QByteArray shelfTestPng(QRgb colour)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(colour);
    return encodedImage(image, "PNG");
}

QByteArray shelfTestTiff(QRgb colour)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(colour);
    return encodedImage(image, "TIFF");
}

unsigned shelfTestMode(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? unsigned(status.st_mode & 0777) : 0u;
}

} // namespace

TEST(ShelfService, AddsPutTheGivenItemsOnTopEachOnceAndAreSavedOwnerOnly)
{
    ShelfRig rig;
    ShelfService& service = rig.start();
    int changes = 0;
    QObject::connect(&service, &ShelfService::itemsChanged, [&] { ++changes; });

    bool completed = false;
    service.add({}, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(changes, 0);

    service.add({ShelfIncoming::text("old")});
    service.add({ShelfIncoming::text("a"), ShelfIncoming::text("b"), ShelfIncoming::text("a")});
    EXPECT_EQ(rig.titles(), (QStringList{"a", "b", "old"}));
    const QUuid firstB = service.items().at(1).id;
    service.add({ShelfIncoming::text("b")});
    EXPECT_EQ(rig.titles(), (QStringList{"b", "a", "old"}));
    EXPECT_NE(service.items().first().id, firstB);

    service.add({QUrl(QStringLiteral("https://example.org/")), QUrl::fromLocalFile(QStringLiteral("/tmp/x/../one")),
                 QUrl::fromLocalFile(QStringLiteral("/tmp/two"))});
    EXPECT_EQ(rig.titles(), (QStringList{"one", "two", "b", "a", "old"}));
    EXPECT_EQ(*service.items().first().firstPath(), QStringLiteral("/tmp/one"));
    const int before = changes;
    service.add(QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
    EXPECT_EQ(changes, before);

    service.flush();
    EXPECT_EQ(rig.storedTitles(), rig.titles());
    EXPECT_EQ(shelfTestMode(service.filePath()), 0600u);
    rig.start();
    EXPECT_EQ(rig.titles(), (QStringList{"one", "two", "b", "a", "old"}));
}

TEST(ShelfService, ImagesAreStoredAsPngOnTheQueueAndRefusedOnesLeftOut)
{
    ShelfRig rig;
    ShelfService& service = rig.start();
    bool completed = false;
    service.add({ShelfIncoming::text("t"), ShelfIncoming::image(shelfTestTiff(0xff0000)), ShelfIncoming::image("not an image")},
                [&] { completed = true; });
    EXPECT_FALSE(completed) << "images are stored off the GUI thread";
    service.flush();
    EXPECT_TRUE(completed);
    ASSERT_EQ(service.items().size(), 2);
    EXPECT_EQ(rig.titles(), (QStringList{"t", QStringLiteral("Image 3 \u00D7 2")}));
    const Core::StoredImage stored = *service.items().at(1).payload.imageValue();
    EXPECT_EQ(stored.fileName, ShelfService::imageFileName(stored.digest));
    EXPECT_TRUE(stored.fileName.startsWith(QStringLiteral("Image ")) && stored.fileName.size() == 22);
    EXPECT_EQ(rig.images(), QStringList{stored.fileName});
    EXPECT_EQ(shelfTestMode(service.imagePath(service.items().at(1))), 0600u);

    completed = false;
    service.add({ShelfIncoming::image("junk")}, [&] { completed = true; });
    service.flush();
    EXPECT_TRUE(completed);
    EXPECT_EQ(service.items().size(), 2);
}

TEST(ShelfService, RemovingAndClearingDeleteOnlyImagesNoItemNames)
{
    ShelfRig rig;
    ShelfService& service = rig.start();
    service.add({ShelfIncoming::image(shelfTestPng(0x00ff00)), ShelfIncoming::text("x"),
                 ShelfIncoming::image(shelfTestPng(0x0000ff))});
    service.flush();
    ASSERT_EQ(rig.images().size(), 2);
    // A second item naming the same file, as a hand-edited list may have.
    const QList<ShelfItem> three = service.items();
    StoreFolder::write(service.filePath(), Core::JsonRecords::encodeList(QList<ShelfItem>{
        three.at(0), ShelfItem{QUuid::createUuid(), three.at(0).payload, three.at(0).addedAt}, three.at(1), three.at(2)}));
    ShelfService& again = rig.start();
    again.flush();
    ASSERT_EQ(again.items().size(), 4);

    again.remove({QUuid::createUuid()});
    again.remove({again.items().at(0).id});
    again.flush();
    EXPECT_EQ(rig.images().size(), 2) << "the other item still names the file";
    again.remove({again.items().at(0).id});
    again.flush();
    EXPECT_EQ(rig.images().size(), 1);

    const quint64 generation = again.generation();
    again.clear();
    again.flush();
    EXPECT_TRUE(again.items().isEmpty());
    EXPECT_TRUE(rig.images().isEmpty());
    EXPECT_EQ(again.generation(), generation + 1);
    again.clear();
    EXPECT_EQ(again.generation(), generation + 1) << "an empty shelf is left as it is";
}

TEST(ShelfService, AClearWhileImagesAreStoredDropsTheAddAndItsNewFiles)
{
    ShelfRig rig;
    ShelfService& service = rig.start();
    const QByteArray kept = shelfTestPng(0x123456);
    service.add({ShelfIncoming::image(kept)});
    service.flush();
    ASSERT_EQ(rig.images().size(), 1);

    bool completed = false;
    service.add({ShelfIncoming::image(shelfTestPng(0xabcdef)), ShelfIncoming::text("late")}, [&] { completed = true; });
    service.clear();
    service.add({ShelfIncoming::image(kept)});
    service.flush();
    EXPECT_TRUE(completed);
    EXPECT_EQ(rig.titles(), QStringList{QStringLiteral("Image 3 \u00D7 2")});
    EXPECT_EQ(rig.images().size(), 1) << "the new file is gone; the one an item names again stays";
}

TEST(ShelfService, AListThatCannotBeReadIsSetAsideAndItsImagesKept)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool unreadable;
    } cases[] = {
        {"not JSON", "{", false},
        {"no list", R"({"items":[]})", false},
        {"a malformed item", R"([{"id":"x"}])", false},
        {"no read permission", "[]", true},
    };
    for (const auto& test : cases) {
        ShelfRig rig;
        rig.plant(test.bytes);
        if (test.unreadable)
            ::chmod(QFile::encodeName(rig.file()).constData(), 0);
        StoreFolder::write(rig.filePath(QStringLiteral("images/Image 0123456789ab.png")), "old", 3600);
        rig.store.setObject(ShelfSettings::legacyItems.key, Platform::SettingsValue(QList<Platform::SettingsValue>{
                                                                QStringLiteral("/a")}));
        ShelfService& service = rig.start();
        service.flush();
        if (test.unreadable && ::geteuid() == 0) {
            // root reads any file: the list simply reads as empty.
            EXPECT_TRUE(service.items().isEmpty());
            continue;
        }
        EXPECT_TRUE(service.items().isEmpty()) << test.name;
        EXPECT_FALSE(QFile::exists(rig.file())) << test.name;
        QStringList aside = QDir(rig.path()).entryList({QStringLiteral("shelf.json.corrupt-*")});
        ASSERT_EQ(aside.size(), 1) << test.name;
        if (!test.unreadable) {
            EXPECT_EQ(StoreFolder::read(rig.filePath(aside.first())), test.bytes) << test.name;
        }
        EXPECT_TRUE(QFile::exists(rig.filePath(QStringLiteral("images/Image 0123456789ab.png")))) << test.name;
        EXPECT_EQ(rig.settings.read(ShelfSettings::legacyItems), QStringList{"/a"}) << "no migration: " << test.name;
    }
}

TEST(ShelfService, ASecondBadListIsSetAsideBesideTheFirst)
{
    ShelfRig rig;
    rig.plant("bad one");
    rig.start().flush();
    rig.service.reset();
    rig.plant("bad two");
    rig.start().flush();
    const QStringList aside = QDir(rig.path()).entryList({QStringLiteral("shelf.json.corrupt-*")});
    ASSERT_EQ(aside.size(), 2);
    QStringList kept;
    for (const QString& name : aside)
        kept.append(QString::fromUtf8(StoreFolder::read(rig.filePath(name))));
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"bad one", "bad two"}));
}

TEST(ShelfService, TheLoadSweepsOnlyOldImagesNoItemNames)
{
    ShelfRig rig;
    const QString named = QStringLiteral("Image aaaaaaaaaaaa.png");
    rig.plant(Core::JsonRecords::encodeList(QList<ShelfItem>{ShelfItem{
        QUuid::createUuid(), Core::Payload::image({named, 3, 1, 1, QString(64, u'a')}), QDateTime::currentDateTimeUtc()}}));
    const auto image = [&](const QString& name) { return rig.filePath(QStringLiteral("images/") + name); };
    StoreFolder::write(image(named), "kept", 3600);
    StoreFolder::write(image(QStringLiteral("Image bbbbbbbbbbbb.png")), "old", 61);
    StoreFolder::write(image(QStringLiteral("Image cccccccccccc.png")), "new", 0);
    StoreFolder::write(image(QStringLiteral("Image dddddddddddd.png.Ab12Cd")), "interrupted", 3600);
    StoreFolder::write(image(QStringLiteral("holiday.png")), "not ours", 3600);
    rig.start().flush();
    QStringList left = rig.images();
    left.sort();
    EXPECT_EQ(left, (QStringList{named, QStringLiteral("Image cccccccccccc.png"), QStringLiteral("holiday.png")}));
}

TEST(ShelfService, TheOlderListOfPathsMigratesOnceAndOnlyIntoTheDefaultFolder)
{
    TemporaryHome home;
    ShelfRig rig;
    const auto legacy = [&](QStringList paths) {
        QList<Platform::SettingsValue> values;
        for (const QString& path : paths)
            values.append(path);
        rig.store.setObject(ShelfSettings::legacyItems.key, Platform::SettingsValue(values));
    };
    legacy({"/home/ann/a.txt", "/home/ann/b.txt"});
    rig.start();
    EXPECT_TRUE(rig.service->items().isEmpty()) << "another folder never migrates";
    EXPECT_EQ(rig.settings.read(ShelfSettings::legacyItems).size(), 2);

    ShelfService& service = rig.start(ShelfService::defaultDirectory());
    service.flush();
    EXPECT_EQ(rig.titles(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_TRUE(rig.settings.read(ShelfSettings::legacyItems).isEmpty());
    EXPECT_EQ(rig.storedTitles(), (QStringList{"a.txt", "b.txt"}));

    legacy({"/home/ann/c.txt"});
    rig.start(ShelfService::defaultDirectory());
    EXPECT_EQ(rig.titles(), (QStringList{"a.txt", "b.txt"})) << "with a list stored the older one is not read";
}

TEST(ShelfService, RemovingMissingFilesKeepsEverythingElse)
{
    ShelfRig rig;
    const QString present = rig.filePath(QStringLiteral("here.txt"));
    StoreFolder::write(present, "x");
    ShelfService& service = rig.start();
    service.add({ShelfIncoming::file(present), ShelfIncoming::file(rig.filePath(QStringLiteral("gone.txt"))),
                 ShelfIncoming::text("t")});
    int changes = 0;
    QObject::connect(&service, &ShelfService::itemsChanged, [&] { ++changes; });
    service.removeMissing();
    EXPECT_EQ(rig.titles(), (QStringList{"here.txt", "t"}));
    service.removeMissing();
    EXPECT_EQ(changes, 1);
}
