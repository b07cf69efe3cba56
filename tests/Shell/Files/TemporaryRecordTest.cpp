#include "Shell/Files/TemporaryRecord.h"
#include "Support/FileTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

bool isOurs(const QString& name)
{
    return name.startsWith(QLatin1String(".ours-"));
}

QByteArray recordedBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class TemporaryRecordTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return tree.filePath(relative); }
    QString recordPath() const { return path(QStringLiteral("Support/temporaries.json")); }
    QStringList entries(const QString& folder) const
    {
        return QDir(path(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    FileTree tree;
};

// What a run killed midway leaves: its folder in the record and a temporary
// in that folder, among the person's own files.
TEST_F(TemporaryRecordTest, TheSweepRemovesOnlyOurFilesInRecordedFoldersAndClearsTheRecord)
{
    tree.write(QStringLiteral("Photos/.ours-1.jpg"), "half");
    tree.write(QStringLiteral("Photos/.ours"), "a look-alike");
    tree.write(QStringLiteral("Photos/holiday.jpg"), "the person's");
    tree.write(QStringLiteral("Elsewhere/kept.txt"), "linked to");
    tree.link(QStringLiteral("Photos/.ours-link.jpg"), path(QStringLiteral("Elsewhere/kept.txt")));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Photos/.ours-folder"))));
    tree.write(QStringLiteral("Unrecorded/.ours-2.jpg"), "not in the record");
    QDir().mkpath(path(QStringLiteral("Support")));
    {
        Shell::TemporaryRecord killed(recordPath(), &isOurs);
        killed.enter(path(QStringLiteral("Photos")));
        killed.enter(path(QStringLiteral("Gone"))); // a folder since removed
    }

    Shell::TemporaryRecord next(recordPath(), &isOurs);
    EXPECT_EQ(next.sweep(), 1);
    EXPECT_EQ(entries(QStringLiteral("Photos")),
              QStringList({".ours", ".ours-folder", ".ours-link.jpg", "holiday.jpg"}));
    EXPECT_EQ(recordedBytes(path(QStringLiteral("Elsewhere/kept.txt"))), "linked to");
    EXPECT_EQ(entries(QStringLiteral("Unrecorded")), QStringList({".ours-2.jpg"}));
    EXPECT_EQ(recordedBytes(recordPath()), "[]");
    EXPECT_EQ(QFileInfo(recordPath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // Work that ended forgets its folder, so a later sweep leaves what came since.
    tree.write(QStringLiteral("Photos/.ours-3.jpg"), "the person's, named alike");
    next.enter(path(QStringLiteral("Photos")));
    next.leave(path(QStringLiteral("Photos")));
    EXPECT_EQ(next.sweep(), 0);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Photos/.ours-3.jpg"))));
}

TEST_F(TemporaryRecordTest, ARecordThatCannotBeReadIsSetAsideAndNothingIsRemoved)
{
    tree.write(QStringLiteral("Photos/.ours-1.jpg"), "half");
    tree.write(QStringLiteral("Support/temporaries.json"), "{\"not\": \"a list\"}");

    Shell::TemporaryRecord record(recordPath(), &isOurs);
    EXPECT_EQ(record.sweep(), 0);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Photos/.ours-1.jpg"))));
    const QStringList aside = QDir(path(QStringLiteral("Support"))).entryList({QStringLiteral("temporaries.json.corrupt-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(recordedBytes(path(QStringLiteral("Support/") + aside.first())), "{\"not\": \"a list\"}");
}

// A recorded folder that is, or was since swapped for, a link is not
// followed; an entry that is no absolute path never reaches the working
// folder.
TEST_F(TemporaryRecordTest, TheSweepNeverLeavesTheFoldersRecordedThemselves)
{
    tree.write(QStringLiteral("Elsewhere/.ours-1.jpg"), "the person's, named alike");
    tree.write(QStringLiteral("Working/.ours-2.jpg"), "the person's too");
    tree.write(QStringLiteral("Working/:/.ours-4.jpg"), "and in a folder named \":\"");
    tree.write(QStringLiteral("Photos/.ours-3.jpg"), "half");
    tree.link(QStringLiteral("Linked"), path(QStringLiteral("Elsewhere")));
    QDir().mkpath(path(QStringLiteral("Support")));
    {
        Shell::TemporaryRecord killed(recordPath(), &isOurs);
        killed.enter(path(QStringLiteral("Linked")));
        killed.enter(path(QStringLiteral("Photos")));
    }
    // Photos is swapped for a link to Elsewhere after it was recorded.
    ASSERT_TRUE(QDir(path(QStringLiteral("Photos"))).removeRecursively());
    tree.link(QStringLiteral("Photos"), path(QStringLiteral("Elsewhere")));
    Shell::TemporaryRecord next(recordPath(), &isOurs);
    EXPECT_EQ(next.sweep(), 0);
    EXPECT_EQ(entries(QStringLiteral("Elsewhere")), QStringList({".ours-1.jpg"}));

    tree.write(QStringLiteral("Support/temporaries.json"),
               "[\"Working\", \".\", \":/\", 42, {\"folder\": \"Working\"}, [\"Working\"], null, \"\"]");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("Working"))));
    const int removed = next.sweep();
    QDir::setCurrent(before);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(entries(QStringLiteral("Working")), QStringList({".ours-2.jpg", ":"}));
    EXPECT_EQ(entries(QStringLiteral("Working/:")), QStringList({".ours-4.jpg"}));
    EXPECT_EQ(Shell::TemporaryRecord::foldersIn("[\"Working\", 42, \":/abs\", \"/abs\"]"), QStringList({"/abs"}));
}

} // namespace
