#include "Features/RecentFiles/DownloadProgressTexts.h"
#include "Features/RecentFiles/RecentFilesSectionModel.h"

#include <gtest/gtest.h>

using namespace Features::RecentFiles;

TEST(RecentFilesSectionModel, TheEmptyTextPutsHiddenFilesBeforeUnreadableFolders)
{
    const struct {
        int hidden;
        QStringList denied;
        const char* text;
    } cases[] = {
        {3, {"Downloads"}, "3 hidden by the filter"},
        {0, {"Downloads"}, "Nothing Tessary can see"},
        {0, {}, "Nothing new yet"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(RecentFilesSectionModel::emptyText(row.hidden, row.denied), row.text);
    EXPECT_EQ(RecentFilesSectionModel::deniedNotice({"Downloads", "Desktop"}),
              "The system is not letting Tessary read Downloads or Desktop");
}

TEST(RecentFilesSectionModel, TheKindMenuTogglesAndClearShowsOnlyWhileSomethingNarrows)
{
    RecentFileFilter filter;
    EXPECT_FALSE(RecentFilesSectionModel::showsClear(filter));
    EXPECT_EQ(RecentFilesSectionModel::kindLabel(filter), "All kinds");
    filter = RecentFilesSectionModel::toggled(filter, RecentFileKind::screenshot);
    filter = RecentFilesSectionModel::toggled(filter, RecentFileKind::download);
    EXPECT_EQ(RecentFilesSectionModel::kindLabel(filter), "2 kinds");
    EXPECT_TRUE(RecentFilesSectionModel::showsClear(filter));
    filter = RecentFilesSectionModel::toggled(filter, RecentFileKind::screenshot);
    EXPECT_EQ(RecentFilesSectionModel::kindLabel(filter), "Downloads");

    RecentFileFilter today;
    today.age = RecentFileAge::today;
    EXPECT_TRUE(RecentFilesSectionModel::showsClear(today));
    EXPECT_EQ(RecentFilesSectionModel::title(RecentFileAge::thisWeek), "This week");
    EXPECT_EQ(RecentFilesSectionModel::symbol(RecentFileKind::screenRecording), "record.circle");
}

TEST(RecentFilesSectionModel, SubtitlesLeaveOutTheSizeOfFoldersAndEmptyFiles)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(12, 0));
    const RecentFile report{"/home/ana/Downloads/Report.pdf", "Report.pdf", "Downloads", 2'400'000, now.addSecs(-3 * 3600), false};
    EXPECT_EQ(RecentFilesSectionModel::subtitle(report, now), "Downloads  ·  3h ago  ·  2.4 MB");
    RecentFile folder = report;
    folder.isDirectory = true;
    folder.folder = "Desktop";
    folder.modifiedAt = now;
    EXPECT_EQ(RecentFilesSectionModel::subtitle(folder, now), "Desktop  ·  just now");
    RecentFile empty = report;
    empty.size = 0;
    EXPECT_EQ(RecentFilesSectionModel::subtitle(empty, now), "Downloads  ·  3h ago");
    EXPECT_EQ(RecentFilesSectionModel::trashTitle(RecentFile{"/p/Plan.png", "Plan.png", "Desktop", 1, now, false}),
              "Move Plan.png to the Trash?");

    for (const auto& [name, base] : {std::pair("Report 2024.pdf", "Report 2024"), std::pair("Report 2024", "Report 2024"),
                                     std::pair("archive.tar.gz", "archive.tar"), std::pair(".hidden", ".hidden")})
        EXPECT_EQ(RecentFilesSectionModel::nameWithoutExtension(name), base) << name;
}

TEST(DownloadProgressTexts, DetailLines)
{
    DownloadProgressItem chrome;
    chrome.id = "/home/ana/Downloads/movie.mp4.crdownload";
    chrome.browser = PartialDownloadName::Browser::chromium;
    chrome.folder = "Downloads";
    chrome.bytes = 12'000'000;
    chrome.bytesPerSecond = 1'500'000;
    EXPECT_EQ(DownloadProgressTexts::detail(chrome), "12 MB  ·  1.5 MB/s  ·  Chrome  ·  Downloads");
    chrome.bytesPerSecond = 0;
    EXPECT_EQ(DownloadProgressTexts::detail(chrome), "12 MB  ·  0 B/s  ·  Chrome  ·  Downloads");
    EXPECT_EQ(DownloadProgressTexts::revealedPath(chrome), chrome.id);

    DownloadProgressItem safari;
    safari.browser = PartialDownloadName::Browser::safari;
    safari.folder = "Downloads";
    EXPECT_EQ(DownloadProgressTexts::detail(safari), "size unknown  ·  Safari  ·  Downloads");

    DownloadProgressItem finished = chrome;
    finished.bytes = 240'000'000;
    finished.bytesPerSecond.reset();
    finished.finishedFile = "/home/ana/Downloads/movie.mp4";
    EXPECT_EQ(DownloadProgressTexts::detail(finished), "Finished  ·  240 MB  ·  Downloads");
    EXPECT_EQ(DownloadProgressTexts::revealedPath(finished), "/home/ana/Downloads/movie.mp4");
    finished.bytes.reset();
    EXPECT_EQ(DownloadProgressTexts::detail(finished), "Finished  ·  Downloads");
}
