#include "Shell/Files/FileRename.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using Shell::FileRename;
using Problem = FileRename::Problem;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString renamedPath(const FileRename::Outcome& outcome)
{
    const QString* path = std::get_if<QString>(&outcome);
    return path ? *path : QString();
}

} // namespace

TEST(FileRename, KeepsTheExtensionOfFilesAndNotOfFolders)
{
    FileTree tree;
    tree.write("report.pdf", "pdf");
    QDir(tree.path()).mkdir("Photos.2024");
    EXPECT_TRUE(FileRename::keepsExtension(tree.filePath("report.pdf")));
    EXPECT_FALSE(FileRename::keepsExtension(tree.filePath("Photos.2024")));
    EXPECT_TRUE(FileRename::keepsExtension(tree.filePath("not-there")));

    const auto report = FileRename::perform(tree.filePath("report.pdf"), "  summary\n", true);
    EXPECT_EQ(renamedPath(report), tree.filePath("summary.pdf"));
    EXPECT_EQ(contents(tree.filePath("summary.pdf")), "pdf");
    EXPECT_FALSE(QFileInfo::exists(tree.filePath("report.pdf")));

    const auto folder = FileRename::perform(tree.filePath("Photos.2024"), "Holiday", false);
    EXPECT_EQ(renamedPath(folder), tree.filePath("Holiday"));
    EXPECT_TRUE(QFileInfo(tree.filePath("Holiday")).isDir());
}

TEST(FileRename, NamesTheFinalFileAsTyped)
{
    struct Case {
        const char* current;
        const char* typed;
        bool keepsExtension;
        const char* expected;
    };
    const Case cases[] = {
        {"report.pdf", "summary", true, "summary.pdf"},
        {"report.pdf", "summary.txt", true, "summary.txt"},  // a known type's extension stays as typed
        {"report.pdf", "draft.final", true, "draft.final.pdf"}, // not an extension of a known type
        {"archive.tar.gz", "backup", true, "backup.gz"},
        {"Makefile", "GNUmakefile", true, "GNUmakefile"},
        {".profile", "profile", true, "profile"},
        {"Photos.2024", "Holiday", false, "Holiday"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileRename::finalName(c.current, c.typed, c.keepsExtension), QString(c.expected)) << c.current << " " << c.typed;

    EXPECT_EQ(FileRename::namePart("report.pdf", true), "report");
    EXPECT_EQ(FileRename::namePart("archive.tar.gz", true), "archive.tar");
    EXPECT_EQ(FileRename::namePart(".profile", true), ".profile");
    EXPECT_EQ(FileRename::namePart("Photos.2024", false), "Photos.2024");
}

TEST(FileRename, RefusesEmptyUnchangedAndUnusableNamesWithoutTouchingTheItem)
{
    FileTree tree;
    tree.write("report.pdf", "pdf");
    const QString item = tree.filePath("report.pdf");
    const struct {
        QString typed;
        Problem problem;
    } cases[] = {
        {" \t\n", Problem::empty},
        {"report", Problem::unchanged},
        {"report.pdf", Problem::unchanged},
        {"a/b", Problem::invalid},
        {"a:b", Problem::invalid},
        {".hidden", Problem::invalid},
        {"..", Problem::invalid},
        {QString("a") + QChar(0) + "b", Problem::invalid},
        {QString(252, u'x'), Problem::invalid}, // 256 bytes with ".pdf"
        {QString(200, u'é'), Problem::invalid}, // 400 bytes in UTF-8
    };
    for (const auto& c : cases) {
        const auto outcome = FileRename::perform(item, c.typed, true);
        ASSERT_TRUE(std::holds_alternative<Problem>(outcome)) << c.typed.toStdString();
        EXPECT_EQ(std::get<Problem>(outcome), c.problem) << c.typed.toStdString();
    }
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files), QStringList{"report.pdf"});
    EXPECT_EQ(renamedPath(FileRename::perform(item, QString(251, u'x'), true)), tree.filePath(QString(251, u'x') + ".pdf"));
}

TEST(FileRename, NeverReplacesAnItemThatHasTheName)
{
    FileTree tree;
    tree.write("a.txt", "mine");
    tree.write("b.txt", "other");
    QDir(tree.path()).mkdir("Folder.txt");
    tree.link("dangling.txt", "/nowhere/at/all");

    for (const char* taken : {"b", "Folder", "dangling"}) {
        const auto outcome = FileRename::perform(tree.filePath("a.txt"), taken, true);
        ASSERT_TRUE(std::holds_alternative<Problem>(outcome)) << taken;
        EXPECT_EQ(std::get<Problem>(outcome), Problem::taken) << taken;
    }
    EXPECT_EQ(contents(tree.filePath("a.txt")), "mine");
    EXPECT_EQ(contents(tree.filePath("b.txt")), "other");

    // A folder is taken by a file of its new name just the same.
    EXPECT_EQ(std::get<Problem>(FileRename::perform(tree.filePath("Folder.txt"), "b.txt", false)), Problem::taken);
    // An item that is gone cannot be renamed.
    EXPECT_EQ(std::get<Problem>(FileRename::perform(tree.filePath("gone.txt"), "c", true)), Problem::taken);
}

TEST(FileRename, ChangesOnlyTheLetterCaseWhenNoOtherItemHasThatSpelling)
{
    FileTree tree;
    tree.write("notes.txt", "mine");
    EXPECT_EQ(renamedPath(FileRename::perform(tree.filePath("notes.txt"), "Notes", true)), tree.filePath("Notes.txt"));
    EXPECT_EQ(QDir(tree.path()).entryList(QDir::Files), QStringList{"Notes.txt"});

    // Here letter case makes another file: a case-only rename onto it is taken.
    tree.write("NOTES.txt", "other");
    const auto onto = FileRename::perform(tree.filePath("Notes.txt"), "NOTES", true);
    ASSERT_TRUE(std::holds_alternative<Problem>(onto));
    EXPECT_EQ(std::get<Problem>(onto), Problem::taken);
    EXPECT_EQ(contents(tree.filePath("Notes.txt")), "mine");
    EXPECT_EQ(contents(tree.filePath("NOTES.txt")), "other");
}

TEST(FileRename, ACaseOnlyRenameOntoTheSameItemLosesNothing)
{
    // What a case-insensitive file system shows: the new spelling finds the
    // item itself. A hard link gives the same inode under both spellings.
    FileTree tree;
    tree.write("photo.jpg", "picture");
    ASSERT_EQ(::link(QFile::encodeName(tree.filePath("photo.jpg")).constData(),
                     QFile::encodeName(tree.filePath("Photo.jpg")).constData()),
              0);
    EXPECT_EQ(renamedPath(FileRename::perform(tree.filePath("photo.jpg"), "Photo", true)), tree.filePath("Photo.jpg"));
    EXPECT_EQ(contents(tree.filePath("Photo.jpg")), "picture");

    // The same inode under a name that differs in more than case stays taken.
    ASSERT_EQ(::link(QFile::encodeName(tree.filePath("Photo.jpg")).constData(),
                     QFile::encodeName(tree.filePath("copy.jpg")).constData()),
              0);
    EXPECT_EQ(std::get<Problem>(FileRename::perform(tree.filePath("Photo.jpg"), "copy", true)), Problem::taken);
}
