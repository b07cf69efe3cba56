#include "Features/FileOperations/FileOperations.h"
#include "Base/Files/FreeName.h"
#include "Features/FileOperations/FileSystem.h"
#include "Features/FileOperations/ZipWriter.h"
#include "Shell/Files/TemporaryRecord.h"
#include "Support/FileTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Features::FileOperations::FileOperations;
using Features::FileOperations::FileSystem;

// The real disk, with hooks that run before single calls or fail them.
class ScriptedFileSystem : public FileSystem {
public:
    std::function<void(const QString& from, const QString& to)> beforeRename;
    std::function<int(const QString& from, const QString& to)> copyFailure;

    int renameNoReplace(const QString& from, const QString& to) override
    {
        if (beforeRename)
            beforeRename(from, to);
        return FileSystem::renameNoReplace(from, to);
    }
    int copyFile(const QString& from, const QString& to) override
    {
        if (copyFailure)
            if (const int error = copyFailure(from, to); error != 0)
                return error;
        return FileSystem::copyFile(from, to);
    }
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry of a zip as libarchive reads it back: name to contents, or
// "-> target" for a link, "/" for a folder.
std::map<QString, QByteArray> zipEntries(const QString& path)
{
    std::map<QString, QByteArray> entries;
    archive* reader = archive_read_new();
    archive_read_support_format_zip(reader);
    if (archive_read_open_filename(reader, QFile::encodeName(path).constData(), 1 << 16) != ARCHIVE_OK) {
        archive_read_free(reader);
        return entries;
    }
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
        const QString name = QString::fromUtf8(archive_entry_pathname_utf8(entry));
        if (archive_entry_filetype(entry) == AE_IFLNK) {
            entries[name] = QByteArray("-> ") + archive_entry_symlink(entry);
        } else if (archive_entry_filetype(entry) == AE_IFDIR) {
            entries[name] = "/";
        } else {
            QByteArray data;
            char buffer[4096];
            for (la_ssize_t got; (got = archive_read_data(reader, buffer, sizeof buffer)) > 0;)
                data.append(buffer, got);
            entries[name] = data;
        }
    }
    archive_read_free(reader);
    return entries;
}

TEST(FileOperationsNames, NumberedNamesFollowTheExtensionRule)
{
    struct Case {
        const char* name;
        int attempt;
        bool keeps;
        const char* expected;
    };
    const Case cases[] = {
        {"Report.pdf", 3, true, "Report 3.pdf"},     {"Archive.tar.gz", 2, true, "Archive.tar 2.gz"},
        {"README", 2, true, "README 2"},             {"My.Project", 2, false, "My.Project 2"},
        {"Tool.app", 2, true, "Tool 2.app"},         {"Report.pdf", 1, true, "Report.pdf"},
        {".bashrc", 2, true, ".bashrc 2"},           {"trailing.", 2, true, "trailing. 2"},
        {"Photo.jpg.zip", 2, true, "Photo.jpg 2.zip"}, {"Notes.txt", 0, true, "Notes.txt"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Base::FreeName::numberedName(QString::fromUtf8(test.name), test.attempt, test.keeps),
                  QString::fromUtf8(test.expected))
            << test.name << " " << test.attempt;
}

TEST(FileOperationsNames, OnlyOurHiddenArchivesNameAsOurs)
{
    const struct {
        const char* name;
        bool ours;
    } cases[] = {
        {".tessary-0f8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b.zip", true},
        {".tessary-notes.zip", false},
        {".tessary-0F8E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B.zip", false},
        {"x.tessary-0f8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b.zip", false},
        {".tessary-0f8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b.zip.txt", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(FileOperations::isTemporaryName(QString::fromUtf8(test.name)), test.ours) << test.name;
}

class FileOperationsTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return tree.filePath(relative); }
    void makeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }

    FileTree tree;
    ScriptedFileSystem fileSystem;
    FileOperations operations{fileSystem};
};

TEST_F(FileOperationsTest, RefusalsCompareResolvedPaths)
{
    tree.write(QStringLiteral("Projects/Inner/file.txt"), "x");
    tree.write(QStringLiteral("Notes.txt"), "n");
    makeFolder(QStringLiteral("Elsewhere"));
    tree.link(QStringLiteral("HereLink"), tree.path());
    tree.link(QStringLiteral("InnerLink"), path(QStringLiteral("Projects/Inner")));

    EXPECT_EQ(operations.problem(true, path(QStringLiteral("Projects")), path(QStringLiteral("Projects/Inner"))),
              FileOperations::insideItself);
    EXPECT_EQ(operations.problem(false, path(QStringLiteral("Projects")), path(QStringLiteral("Projects"))),
              FileOperations::insideItself);
    // A link to a folder inside the item is that folder.
    EXPECT_EQ(operations.problem(false, path(QStringLiteral("Projects")), path(QStringLiteral("InnerLink"))),
              FileOperations::insideItself);
    EXPECT_EQ(operations.problem(true, path(QStringLiteral("Notes.txt")), tree.path()), FileOperations::alreadyThere);
    // A link to the destination counts as it.
    EXPECT_EQ(operations.problem(true, path(QStringLiteral("Notes.txt")), path(QStringLiteral("HereLink"))),
              FileOperations::alreadyThere);
    EXPECT_EQ(operations.problem(false, path(QStringLiteral("Notes.txt")), tree.path()), std::nullopt);
    EXPECT_EQ(operations.problem(true, path(QStringLiteral("Notes.txt")), path(QStringLiteral("Elsewhere"))), std::nullopt);
    // "/a/Projects2" lies beside "/a/Projects", not in it.
    makeFolder(QStringLiteral("Projects2"));
    EXPECT_EQ(operations.problem(true, path(QStringLiteral("Projects")), path(QStringLiteral("Projects2"))), std::nullopt);
    EXPECT_FALSE(operations.keepsExtension(path(QStringLiteral("Projects"))));
    EXPECT_TRUE(operations.keepsExtension(path(QStringLiteral("Notes.txt"))));
    EXPECT_TRUE(operations.keepsExtension(path(QStringLiteral("gone.txt"))));
}

TEST_F(FileOperationsTest, CopiesIntoTheSameFolderNumberAndMovesThereAreRefused)
{
    tree.write(QStringLiteral("Notes.txt"), "one");
    tree.write(QStringLiteral("My.Project/a.txt"), "a");
    tree.link(QStringLiteral("My.Project/link"), QStringLiteral("a.txt"));

    const FileOperations::Transfer copied = operations.transfer(
        {path(QStringLiteral("Notes.txt")), path(QStringLiteral("My.Project"))}, tree.path(), false);
    EXPECT_EQ(copied.done, (QStringList{path(QStringLiteral("Notes 2.txt")), path(QStringLiteral("My.Project 2"))}));
    EXPECT_TRUE(copied.refused.isEmpty());
    EXPECT_EQ(readFile(path(QStringLiteral("Notes 2.txt"))), "one");
    EXPECT_EQ(readFile(path(QStringLiteral("My.Project 2/a.txt"))), "a");
    EXPECT_EQ(QFileInfo(path(QStringLiteral("My.Project 2/link"))).symLinkTarget(), path(QStringLiteral("My.Project 2/a.txt")));

    const FileOperations::Transfer moved = operations.transfer(
        {path(QStringLiteral("Notes.txt")), path(QStringLiteral("My.Project")), path(QStringLiteral("gone.txt"))},
        tree.path(), true);
    EXPECT_TRUE(moved.done.isEmpty());
    ASSERT_EQ(moved.refused.size(), 3);
    EXPECT_EQ(moved.refused.at(0), (FileOperations::Refusal{QStringLiteral("Notes.txt"), FileOperations::alreadyThere}));
    EXPECT_EQ(moved.refused.at(1).reason, FileOperations::alreadyThere);
    EXPECT_EQ(moved.refused.at(2).name, QStringLiteral("gone.txt"));
}

TEST_F(FileOperationsTest, AFileMadeAtTheNameBetweenTheLookAndTheMoveSurvives)
{
    tree.write(QStringLiteral("From/Report.pdf"), "ours");
    makeFolder(QStringLiteral("To"));
    int raced = 0;
    fileSystem.beforeRename = [&](const QString&, const QString& to) {
        if (raced++ == 0)
            tree.write(QStringLiteral("To/") + QFileInfo(to).fileName(), "theirs");
    };
    const FileOperations::Transfer moved =
        operations.transfer({path(QStringLiteral("From/Report.pdf"))}, path(QStringLiteral("To")), true);
    EXPECT_EQ(moved.done, QStringList{path(QStringLiteral("To/Report 2.pdf"))});
    EXPECT_EQ(readFile(path(QStringLiteral("To/Report.pdf"))), "theirs");
    EXPECT_EQ(readFile(path(QStringLiteral("To/Report 2.pdf"))), "ours");
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("From/Report.pdf"))));
}

TEST_F(FileOperationsTest, AFailedCopyRemovesItsPartOfTheFolderAndTellsWhy)
{
    tree.write(QStringLiteral("Album/1.jpg"), "1");
    tree.write(QStringLiteral("Album/2.jpg"), "2");
    tree.write(QStringLiteral("Album/3.jpg"), "3");
    makeFolder(QStringLiteral("To"));
    int copies = 0;
    fileSystem.copyFailure = [&copies](const QString&, const QString&) { return ++copies == 2 ? ENOSPC : 0; };
    const FileOperations::Transfer copied =
        operations.transfer({path(QStringLiteral("Album"))}, path(QStringLiteral("To")), false);
    EXPECT_TRUE(copied.done.isEmpty());
    ASSERT_EQ(copied.refused.size(), 1);
    EXPECT_EQ(copied.refused.first().name, QStringLiteral("Album"));
    EXPECT_EQ(copied.refused.first().reason, QString::fromStdString(std::system_category().message(ENOSPC)));
    EXPECT_EQ(QDir(path(QStringLiteral("To"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{});
    EXPECT_EQ(QDir(path(QStringLiteral("Album"))).entryList(QDir::Files).size(), 3);
}

TEST_F(FileOperationsTest, AMoveToAnotherFileSystemCopiesWholeThenRemovesTheOriginal)
{
    if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        GTEST_SKIP() << "/dev/shm is absent or read-only here, so there is no second file system to move to";
    QTemporaryDir other(QStringLiteral("/dev/shm/tessary-move-XXXXXX"));
    ASSERT_TRUE(other.isValid());
    tree.write(QStringLiteral("Photos/a.jpg"), "a");
    tree.write(QStringLiteral("Photos/Inner/b.jpg"), "b");
    tree.link(QStringLiteral("Photos/latest"), QStringLiteral("Inner/b.jpg"));
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("Photos/a.jpg")), QFile::ReadOwner));

    const FileOperations::Transfer moved = operations.transfer({path(QStringLiteral("Photos"))}, other.path(), true);
    ASSERT_EQ(moved.done, QStringList{other.filePath(QStringLiteral("Photos"))});
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Photos"))));
    EXPECT_EQ(readFile(other.filePath(QStringLiteral("Photos/Inner/b.jpg"))), "b");
    EXPECT_EQ(QFileInfo(other.filePath(QStringLiteral("Photos/latest"))).symLinkTarget(),
              other.filePath(QStringLiteral("Photos/Inner/b.jpg")));
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    EXPECT_EQ(QFileInfo(other.filePath(QStringLiteral("Photos/a.jpg"))).permissions() & owner, QFile::ReadOwner);

    // A copy that fails half way leaves the original where it was.
    tree.write(QStringLiteral("Docs/1.txt"), "1");
    tree.write(QStringLiteral("Docs/2.txt"), "2");
    int copies = 0;
    fileSystem.copyFailure = [&copies](const QString&, const QString&) { return ++copies == 2 ? EIO : 0; };
    const FileOperations::Transfer failed = operations.transfer({path(QStringLiteral("Docs"))}, other.path(), true);
    EXPECT_TRUE(failed.done.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(other.filePath(QStringLiteral("Docs"))));
    EXPECT_EQ(QDir(path(QStringLiteral("Docs"))).entryList(QDir::Files).size(), 2);
}

TEST_F(FileOperationsTest, SeveralItemsZipUnderArchiveWithNumberedEntries)
{
    tree.write(QStringLiteral("A/Notes.txt"), "first");
    tree.write(QStringLiteral("B/Notes.txt"), "second");
    tree.write(QStringLiteral("A/Folder/inside.txt"), "in");
    tree.link(QStringLiteral("A/Folder/outside"), QStringLiteral("/etc/hostname"));
    tree.write(QStringLiteral("A/Archive.zip"), "taken");

    const Base::Result<FileOperations::Compressed> zipped = operations.compress(
        {path(QStringLiteral("A/Notes.txt")), path(QStringLiteral("B/Notes.txt")), path(QStringLiteral("A/Folder"))});
    ASSERT_TRUE(zipped) << zipped.error().toStdString();
    EXPECT_EQ(zipped->archive, path(QStringLiteral("A/Archive 2.zip")));
    const std::map<QString, QByteArray> expected{
        {QStringLiteral("Archive/"), "/"},
        {QStringLiteral("Archive/Notes.txt"), "first"},
        {QStringLiteral("Archive/Notes 2.txt"), "second"},
        {QStringLiteral("Archive/Folder/"), "/"},
        {QStringLiteral("Archive/Folder/inside.txt"), "in"},
        {QStringLiteral("Archive/Folder/outside"), "-> /etc/hostname"},
    };
    EXPECT_EQ(zipEntries(zipped->archive), expected);
    EXPECT_EQ(readFile(path(QStringLiteral("A/Archive.zip"))), "taken");
    // No hidden file is left behind.
    EXPECT_EQ(QDir(path(QStringLiteral("A"))).entryList(QDir::Hidden | QDir::Files).size(), 3);
}

TEST_F(FileOperationsTest, OneItemZipsBesideItUnderItsOwnNameAndSocketsAreSkipped)
{
    tree.write(QStringLiteral("Notes/a.txt"), "a");
    tree.write(QStringLiteral("Notes.zip"), "taken");
    // A socket cannot go into a zip.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path(QStringLiteral("Notes/socket")));
    ASSERT_LT(socketPath.size(), qsizetype(sizeof address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const Base::Result<FileOperations::Compressed> zipped = operations.compress({path(QStringLiteral("Notes"))});
    ::close(listener);
    ASSERT_TRUE(zipped) << zipped.error().toStdString();
    EXPECT_EQ(zipped->archive, path(QStringLiteral("Notes 2.zip")));
    EXPECT_EQ(zipped->skipped, 1);
    const std::map<QString, QByteArray> expected{{QStringLiteral("Notes/"), "/"}, {QStringLiteral("Notes/a.txt"), "a"}};
    EXPECT_EQ(zipEntries(zipped->archive), expected);

    const Base::Result<FileOperations::Compressed> none = operations.compress({});
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), FileOperations::nothingToCompress);
}

TEST_F(FileOperationsTest, AStoppedZipLeavesNoHiddenArchiveAndTheFilesAsTheyWere)
{
    tree.write(QStringLiteral("A/one.txt"), "first");
    tree.write(QStringLiteral("A/two.txt"), QByteArray(1 << 20, 'x'));
    tree.write(QStringLiteral("Support/.keep"), "");
    const QString recordPath = path(QStringLiteral("Support/archive-temporaries.json"));
    Shell::TemporaryRecord record(recordPath, &FileOperations::isTemporaryName);
    int asked = 0;
    QByteArray recordWhileWorking;
    const auto stopped = [&] {
        recordWhileWorking = readFile(recordPath);
        return ++asked > 1; // the second file is never read
    };

    const Base::Result<FileOperations::Compressed> zipped = operations.compress(
        {path(QStringLiteral("A/one.txt")), path(QStringLiteral("A/two.txt"))}, stopped, &record);
    ASSERT_FALSE(zipped);
    EXPECT_EQ(zipped.error(), Features::FileOperations::ZipWriter::stoppedReason());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(QDir(path(QStringLiteral("A"))).entryList(QDir::Hidden | QDir::Files | QDir::System),
              QStringList({"one.txt", "two.txt"}));
    EXPECT_EQ(readFile(path(QStringLiteral("A/one.txt"))), "first");
    EXPECT_EQ(readFile(path(QStringLiteral("A/two.txt"))), QByteArray(1 << 20, 'x'));
    // The folder was held in the record while the hidden archive lived, and no longer is.
    EXPECT_EQ(recordWhileWorking, QByteArray("[\"") + QFile::encodeName(path(QStringLiteral("A"))) + "\"]");
    EXPECT_EQ(readFile(recordPath), "[]");
}

} // namespace
