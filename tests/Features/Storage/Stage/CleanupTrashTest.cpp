#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Platform/Storage/LinuxTrash.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace Features::Storage;

namespace {

// A temporary home with its own Trash, history file and activity log.
class CleanupTrashHome : public testing::Test {
protected:
    CleanupTrashHome()
    {
        m_home.write(QStringLiteral(".cache/keep-me"), "");
        m_outside.write(QStringLiteral("elsewhere"), "outside");
    }

    QString home() const { return QFileInfo(m_home.path()).canonicalFilePath(); }
    QString at(const QString& relative) const { return home() + u'/' + relative; }
    QString historyPath() const { return m_support.filePath(QStringLiteral("cleanup-history.json")); }

    CleanupStage::Environment environment()
    {
        return {&m_trash, historyPath(), &m_log, {at(QStringLiteral(".cache"))},
            {at(QStringLiteral(".cache/huggingface/hub"))}, [this](const QSet<QString>& paths) { m_forgotten += paths; },
            [] { return QDateTime(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc()); }};
    }

    CleanupRules rules() const
    {
        return CleanupRules(home(), {at(QStringLiteral("Documents"))}, {}, {});
    }

    StagedItem item(const QString& relative, std::optional<qint64> bytes, std::optional<QString> category = {}) const
    {
        return {at(relative), QStringLiteral("Cleanup"), bytes, ReclaimableItem::Safety::regenerates, {}, category};
    }

    FileTree m_home;
    FileTree m_outside;
    QTemporaryDir m_support;
    Platform::Linux::LinuxTrash m_trash{m_home.filePath(QStringLiteral(".local/share/Trash"))};
    Core::DiskActivityLog m_log{m_support.filePath(QStringLiteral("disk-activity.json"))};
    QSet<QString> m_forgotten;
};

} // namespace

TEST_F(CleanupTrashHome, MovesStagedFilesAndRecordsWhereTheyWent)
{
    m_home.write(QStringLiteral("Projects/a.log"), "aaaa");
    m_home.write(QStringLiteral("Projects/b.log"), "bb");
    CleanupStage stage(rules(), environment());
    ASSERT_TRUE(stage.stage(item(QStringLiteral("Projects/a.log"), 400, QStringLiteral("Logs"))));
    ASSERT_TRUE(stage.stage(item(QStringLiteral("Projects/b.log"), 200)));
    stage.moveAllToTrash();

    EXPECT_TRUE(stage.items().isEmpty());
    EXPECT_TRUE(stage.failures().isEmpty());
    EXPECT_EQ(stage.leftBehind(), 0);
    ASSERT_EQ(stage.history().records.size(), 1);
    EXPECT_EQ(stage.history().records.first().bytes, 600);
    EXPECT_EQ(stage.history().records.first().count, 2);
    ASSERT_EQ(stage.history().lastCleanup.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(stage.history().lastCleanup.first().trashed));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("Projects/a.log"))));
    EXPECT_EQ(m_forgotten, (QSet<QString>{at(QStringLiteral("Projects/a.log")), at(QStringLiteral("Projects/b.log"))}));
    ASSERT_EQ(m_log.events().size(), 1);
    EXPECT_EQ(m_log.events().first().count, 2);
    EXPECT_EQ(m_log.events().first().summary, QStringLiteral("Logs"));
    m_log.waitForSaves();

    // The file holds what the stage holds, and a new stage reads it back.
    EXPECT_EQ(CleanupStage(rules(), environment()).history(), stage.history());
    EXPECT_EQ(QFile(historyPath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(CleanupTrashHome, EmptyingTheCachesLeavesModelsAndRefusedEntriesBehind)
{
    m_home.write(QStringLiteral(".cache/app/blob"), "blob");
    m_home.write(QStringLiteral(".cache/huggingface/hub/model.bin"), "model");
    m_home.link(QStringLiteral(".cache/escape"), m_outside.filePath(QStringLiteral("elsewhere")));
    CleanupStage stage(rules(), environment());
    ASSERT_TRUE(stage.stage(item(QStringLiteral(".cache"), 5000, QStringLiteral("Caches"))));
    stage.moveAllToTrash();

    // keep-me and app went; the link leads outside home and stays.
    EXPECT_TRUE(stage.items().isEmpty());
    EXPECT_EQ(stage.leftBehind(), 1);
    ASSERT_EQ(stage.history().records.size(), 1);
    EXPECT_EQ(stage.history().records.first().count, 2);
    EXPECT_EQ(stage.history().records.first().bytes, 0);
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral(".cache/huggingface/hub/model.bin"))));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral(".cache/escape"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral(".cache"))));
    for (const TrashedItem& trashed : stage.history().lastCleanup)
        EXPECT_FALSE(trashed.bytes);
}

TEST_F(CleanupTrashHome, ALinkFromOutsideHomeStaysStagedAndNothingMovedRecordsNothing)
{
    m_home.write(QStringLiteral("Downloads/old.zip"), "zip");
    m_outside.link(QStringLiteral("x"), at(QStringLiteral("Downloads/old.zip")));
    CleanupStage stage(rules(), environment());
    const StagedItem link{m_outside.filePath(QStringLiteral("x")), QStringLiteral("Found in Find"), 3, {}, {}, {}};
    ASSERT_TRUE(stage.stage(link));
    stage.moveAllToTrash();

    EXPECT_EQ(stage.items(), QList<StagedItem>{link});
    EXPECT_EQ(stage.failures(), QStringList{QStringLiteral("x")});
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("Downloads/old.zip"))));
    EXPECT_TRUE(stage.history().records.isEmpty());
    EXPECT_TRUE(m_log.events().isEmpty());
}

TEST_F(CleanupTrashHome, PutsBackIntoRemovedFoldersButSkipsTakenPlaces)
{
    m_home.write(QStringLiteral("Projects/gone/a"), "a");
    m_home.write(QStringLiteral("Projects/b"), "b");
    CleanupStage stage(rules(), environment());
    stage.stage(item(QStringLiteral("Projects/gone/a"), 1));
    stage.stage(item(QStringLiteral("Projects/b"), 1));
    stage.moveAllToTrash();
    ASSERT_EQ(stage.history().lastCleanup.size(), 2);
    QDir(at(QStringLiteral("Projects/gone"))).removeRecursively();
    m_home.write(QStringLiteral("Projects/b"), "new b");

    EXPECT_EQ(stage.restorable().size(), 1);
    stage.putBack();
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("Projects/gone/a"))));
    EXPECT_TRUE(stage.failures().isEmpty());
    QFile taken(at(QStringLiteral("Projects/b")));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "new b");
    // Nothing else can go back, so the last cleanup is let go.
    EXPECT_TRUE(stage.history().lastCleanup.isEmpty());

    // Emptied Trash: nothing is restorable, nothing failed.
    m_home.write(QStringLiteral("Projects/c"), "c");
    stage.stage(item(QStringLiteral("Projects/c"), 1));
    stage.moveAllToTrash();
    ASSERT_EQ(stage.history().lastCleanup.size(), 1);
    ASSERT_TRUE(m_trash.empty().ok());
    stage.putBack();
    EXPECT_TRUE(stage.history().lastCleanup.isEmpty());
    EXPECT_TRUE(stage.failures().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("Projects/c"))));
    EXPECT_EQ(stage.history().records.size(), 2);
}

TEST_F(CleanupTrashHome, AnUnreadableHistoryIsMovedAsideNotOverwritten)
{
    {
        QFile file(historyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"records":[]})");
    }
    CleanupStage stage(rules(), environment());
    EXPECT_EQ(stage.history(), CleanupHistory{});
    stage.moveAllToTrash();
    const QStringList aside = QDir(m_support.path()).entryList({QStringLiteral("cleanup-history.json?*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(m_support.filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), R"({"records":[]})");
}

TEST(CleanupHistory, KeepsTheNewest500RecordsAndReadsBackWhatItWrites)
{
    CleanupHistory history;
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (int index = 0; index < 501; ++index)
        history.record({{QStringLiteral("/home/ana/x y"), QStringLiteral("/home/ana/.local/share/Trash/files/x y"), index}},
                       std::nullopt, start.addSecs(index));
    history.record({}, 99, start);
    ASSERT_EQ(history.records.size(), 500);
    EXPECT_EQ(history.records.first().bytes, 1);
    EXPECT_EQ(CleanupHistory::decode(history.encode()).value(), history);
    EXPECT_TRUE(history.encode().contains("file:///home/ana/x%20y"));
    for (const char* broken : {"", "[]", R"({"records":[]})", R"({"records":[{"date":1,"bytes":2}],"lastCleanup":[]})",
             R"({"records":[],"lastCleanup":[{"original":"http://x/y","trashed":"file:///t"}]})"})
        EXPECT_FALSE(CleanupHistory::decode(broken).ok()) << broken;
}

TEST(CleanupStageSummary, NamesTheFirstThreeCategoriesOrCountsItems)
{
    const auto items = [](const QList<std::optional<QString>>& categories) {
        QList<StagedItem> list;
        for (const auto& category : categories)
            list.append({QStringLiteral("/x"), {}, {}, {}, {}, category});
        return list;
    };
    const auto c = [](const char* name) { return std::optional<QString>(QString::fromLatin1(name)); };
    const struct {
        QList<StagedItem> items;
        QString summary;
    } cases[] = {
        {items({c("Caches"), c("Caches"), c("Logs")}), QStringLiteral("Caches, Logs")},
        {items({std::nullopt, c("Duplicates")}), QStringLiteral("Duplicates")},
        {items({std::nullopt}), QStringLiteral("1 item")},
        {items({}), QStringLiteral("0 items")},
        {items({c("A"), c("B"), c("C"), c("D"), c("E")}), QStringLiteral("A, B, C and 2 more")},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CleanupStage::summary(row.items), row.summary);
}
