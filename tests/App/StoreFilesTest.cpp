#include "Core/Beat/SharedTick.h"
#include "Features/Battery/BatteryService.h"
#include "Features/Bluetooth/BluetoothLevelMemory.h"
#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Scratchpad/ScratchNote.h"
#include "Features/Scratchpad/ScratchpadStore.h"
#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetStore.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Activity/SnapshotStore.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Platform/Devices/Fake/FakePowerSupplies.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One of the application's stores: its file in a folder, and a use that
// reads it and then writes it, as a run does.
struct StoreUse {
    const char* name;
    QString file;
    std::function<void(const QString& folder)> readThenWrite;
};

QList<StoreUse> everyStore()
{
    using namespace Features;
    return {
        {"settings", "settings.plist",
         [](const QString& folder) {
             Platform::Linux::FileUserDefaults defaults(folder + "/settings.plist", std::chrono::milliseconds(0));
             defaults.setObject("a.key", Platform::SettingsValue(true));
             defaults.flush();
         }},
        {"snippets", "snippets.json",
         [](const QString& folder) {
             Snippets::SnippetStore store(folder);
             store.save(store.load());
         }},
        {"scratchpad", "scratchpad.json",
         [](const QString& folder) {
             Scratchpad::ScratchpadStore store(folder);
             store.save(store.load());
         }},
        {"clipboard", "clipboard-history.json",
         [](const QString& folder) {
             Clipboard::ClipboardStore store(folder, Clipboard::ClipboardImageStore(folder + "/clipboard-images"));
             store.scheduleSave(store.load());
             store.flush();
         }},
        {"snapshots", "storage-snapshots.json",
         [](const QString& folder) {
             const Storage::SnapshotStore store(folder);
             store.save(store.load());
         }},
        {"activity", "disk-activity.json",
         [](const QString& folder) {
             Core::DiskActivityLog log(folder + "/disk-activity.json");
             log.forget();
             log.waitForSaves();
         }},
        {"cleanup", "cleanup-history.json",
         [](const QString& folder) {
             Storage::CleanupStage::Environment environment;
             environment.historyPath = folder + "/cleanup-history.json";
             Storage::CleanupStage stage(Storage::CleanupRules(folder, {}, {}, {}), environment);
         }},
        {"power", "power-history.json",
         [](const QString& folder) {
             Platform::Fake::FakePowerSupplies supplies;
             Core::SharedTick tick;
             Battery::BatteryService service(tick, supplies, folder + "/power-history.json",
                                             [] { return QDateTime::currentDateTimeUtc(); });
             service.forgetHistory();
         }},
        {"bluetooth", "bluetooth-levels.json",
         [](const QString& folder) {
             Bluetooth::BluetoothLevelMemory::remember(
                 folder + "/bluetooth-levels.json",
                 {{{"DeviceAddress", "AA-BB-CC-DD-EE-FF"}, {"BatteryPercent", 50}, {"Product", "Keys"}}});
         }},
    };
}

// Every store, reading a file it cannot use in a bounded time or not at all.
void readThenWriteWithin(const StoreUse& store, const QString& folder, const QString& fifo)
{
    auto running = std::async(std::launch::async, [&] { store.readThenWrite(folder); });
    const bool ended = running.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended) // free the reader stuck in open, so the test can end
        ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
    running.wait();
    EXPECT_TRUE(ended) << store.name;
}

QStringList setAside(const QString& folder, const QString& file)
{
    return QDir(folder).entryList({file + ".corrupt-*"}, QDir::AllEntries | QDir::System | QDir::Hidden);
}

mode_t typeOf(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

} // namespace

// A store file that is a FIFO, a device or a folder is set aside unread,
// never waited on or read without end, and a fresh file takes its place.
TEST(StoreFiles, WhatIsNoRegularFileIsSetAsideWithoutWaitingOnIt)
{
    for (const StoreUse& store : everyStore()) {
        for (const char* kind : {"fifo", "device", "folder"}) {
            FileTree tree;
            tree.write("placeholder", "");
            const QString path = tree.filePath(store.file);
            if (qstrcmp(kind, "fifo") == 0)
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else if (qstrcmp(kind, "device") == 0)
                tree.link(store.file, "/dev/zero");
            else
                ASSERT_TRUE(QDir(tree.path()).mkdir(store.file));
            readThenWriteWithin(store, tree.path(), path);
            const QStringList aside = setAside(tree.path(), store.file);
            EXPECT_EQ(aside.size(), 1) << store.name << " " << kind;
            if (store.file != "cleanup-history.json") { // written only after a cleanup
                EXPECT_EQ(typeOf(path), S_IFREG) << store.name << " " << kind;
            }
        }
    }
}

// A link is followed while its target reads as the store; a link to
// something else (here a text of the person's) is moved aside with the
// target left as it was.
TEST(StoreFiles, ALinkToWhatIsNotTheStoreIsMovedAsideAndItsTargetKept)
{
    for (const StoreUse& store : everyStore()) {
        FileTree tree;
        tree.write("elsewhere/notes.txt", "my own notes, not a store");
        tree.link(store.file, tree.filePath("elsewhere/notes.txt"));
        readThenWriteWithin(store, tree.path(), tree.filePath(store.file));
        QFile target(tree.filePath("elsewhere/notes.txt"));
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_EQ(target.readAll(), "my own notes, not a store") << store.name;
        const QStringList aside = setAside(tree.path(), store.file);
        ASSERT_EQ(aside.size(), 1) << store.name;
        EXPECT_EQ(typeOf(tree.filePath(aside.first())), S_IFLNK) << store.name;
        EXPECT_EQ(QDir(tree.filePath("elsewhere")).entryList(QDir::Files), QStringList{"notes.txt"}) << store.name;
    }
}

// A write killed midway leaves "<file>.XXXXXX": a copy of what the store
// held, which the person may since have cleared. Opening the store sweeps it.
TEST(StoreFiles, TemporariesOfAKilledWriteAreSweptWhenTheStoreOpens)
{
    for (const StoreUse& store : everyStore()) {
        FileTree tree;
        tree.write(store.file + ".Ab12Cd", "a copy of old history");
        tree.write(store.file + ".old", "the person's own");
        readThenWriteWithin(store, tree.path(), QString());
        EXPECT_FALSE(QFileInfo::exists(tree.filePath(store.file + ".Ab12Cd"))) << store.name;
        EXPECT_TRUE(QFileInfo::exists(tree.filePath(store.file + ".old"))) << store.name;
    }
}
