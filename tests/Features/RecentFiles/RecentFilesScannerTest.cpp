#include "Features/RecentFiles/RecentFilesScanner.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Features::RecentFiles;

namespace {

const QDateTime base = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());

// Folders too, which QFile cannot open to set a time.
void touch(const QString& path, int minutesAfterBase)
{
    const timespec when{time_t(base.toSecsSinceEpoch() + minutesAfterBase * 60), 0};
    const timespec times[2]{when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QStringList namesOf(const QList<RecentFile>& files)
{
    QStringList names;
    for (const auto& file : files)
        names.append(file.name);
    return names;
}

} // namespace

TEST(RecentFilesScanner, ListsTheDirectChildrenNewestFirstLeavingOutWhatIsNotYetAFile)
{
    FileTree downloads;
    downloads.write("movie.mkv", "");
    downloads.write("movie.mkv.part", "half");
    downloads.write("empty.txt", "");
    downloads.write("Album/inner.jpg", "jpg");
    downloads.write(".hidden", "x");
    downloads.write("report.pdf.crdownload", "x");
    downloads.write("a.pdf", "pdf");
    downloads.write("b.pdf", "pdf");
    touch(downloads.filePath("movie.mkv"), 9);
    touch(downloads.filePath("empty.txt"), 1);
    touch(downloads.filePath("Album"), 2);
    touch(downloads.filePath("a.pdf"), 5);
    touch(downloads.filePath("b.pdf"), 5);
    FileTree shots;
    shots.write("shot.png", "png");
    touch(shots.filePath("shot.png"), 5);

    const QList<WatchedFolder> folders{{downloads.path(), "Downloads"}, {shots.path() + "/missing", "Gone"},
                                       {shots.path(), "Screenshots"}};
    const auto result = RecentFilesScanner::scan(folders, 400);
    EXPECT_TRUE(result.denied.isEmpty());
    ASSERT_EQ(result.files.size(), 5);
    // Equal dates keep folder order; within a folder, listing order.
    EXPECT_EQ(result.files[3].name, "Album");
    EXPECT_EQ(result.files[3], (RecentFile{downloads.filePath("Album"), "Album", "Downloads", 0, base.addSecs(120), true}));
    EXPECT_EQ(result.files[4], (RecentFile{downloads.filePath("empty.txt"), "empty.txt", "Downloads", 0, base.addSecs(60), false}));
    EXPECT_EQ(result.files[2], (RecentFile{shots.filePath("shot.png"), "shot.png", "Screenshots", 3, base.addSecs(300), false}));
    const QStringList names = namesOf(result.files);
    EXPECT_EQ(QSet<QString>(names.begin(), names.begin() + 2), (QSet<QString>{"a.pdf", "b.pdf"}));

    // Finished: the partial file is gone and the document has content.
    QFile::remove(downloads.filePath("movie.mkv.part"));
    downloads.write("movie.mkv", "whole");
    touch(downloads.filePath("movie.mkv"), 10);
    EXPECT_EQ(RecentFilesScanner::scan(folders, 400).files.first().name, "movie.mkv");
    EXPECT_EQ(RecentFilesScanner::scan(folders, 2).files.size(), 2);
}

TEST(RecentFilesScanner, AFolderThatCannotBeListedIsNamedAsDenied)
{
    FileTree home;
    home.link("Loop", home.filePath("Loop"));
    home.write("plain", "");
    const auto result = RecentFilesScanner::scan({{home.filePath("Loop"), "Downloads"}, {home.filePath("plain"), "Desktop"}}, 400);
    EXPECT_EQ(result.denied, QStringList{"Downloads"});
    EXPECT_TRUE(result.files.isEmpty());
}
