#include "Features/RecentFiles/DownloadProgressMerge.h"
#include "Features/RecentFiles/PartialDownloadScanner.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace Features::RecentFiles;
using Browser = PartialDownloadName::Browser;

TEST(PartialDownloadName, RecognisesEachBrowsersNamesOnTheRightKindOfItem)
{
    const struct {
        const char* name;
        bool isDirectory;
        std::optional<PartialDownloadName> expected;
    } cases[] = {
        {"report.pdf.download", true, PartialDownloadName{Browser::safari, "report.pdf"}},
        {"report.pdf.download", false, std::nullopt},
        {"movie.mkv.crdownload", false, PartialDownloadName{Browser::chromium, "movie.mkv"}},
        {"movie.mkv.crdownload", true, std::nullopt},
        {"Unconfirmed 123456.crdownload", false, PartialDownloadName{Browser::chromium, std::nullopt}},
        {"Unconfirmed -12.crdownload", false, PartialDownloadName{Browser::chromium, std::nullopt}},
        {"Unconfirmed copy.crdownload", false, PartialDownloadName{Browser::chromium, "Unconfirmed copy"}},
        {"Unconfirmed .crdownload", false, PartialDownloadName{Browser::chromium, "Unconfirmed "}},
        {"Unconfirmed 99999999999999999999.crdownload", false,
         PartialDownloadName{Browser::chromium, "Unconfirmed 99999999999999999999"}},
        {"archive.tar.gz.part", false, PartialDownloadName{Browser::firefox, "archive.tar.gz"}},
        {"ARCHIVE.PART", false, PartialDownloadName{Browser::firefox, "ARCHIVE"}},
        {"archive.part", true, std::nullopt},
        {".part", false, std::nullopt},
        {"notes.txt", false, std::nullopt},
        {"part", false, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PartialDownloadName::classify(c.name, c.isDirectory), c.expected) << c.name;
}

TEST(PartialDownloadScanner, FindsPartialDownloadsSortedByPathWithTheBytesReceived)
{
    FileTree downloads;
    downloads.write("report.pdf.download/Info.plist", QByteArray(900, 'x'));
    downloads.write("report.pdf.download/report.pdf", QByteArray(500, 'x'));
    downloads.write("report.pdf.download/.hidden", QByteArray(40, 'x'));
    downloads.write("empty.zip.download/Info.plist", "x");
    downloads.write("b.iso.part", QByteArray(70, 'x'));
    downloads.write("a.iso.crdownload", "");
    downloads.write("finished.txt", "done");
    FileTree other;
    other.write("c.bin.part", "1234");

    const auto found = PartialDownloadScanner::scan({downloads.path(), other.path() + "/missing", other.path()});
    const QString label = QFileInfo(downloads.path()).fileName();
    QList<PartialDownloadScan> expected{
        {downloads.filePath("a.iso.crdownload"), label, {Browser::chromium, "a.iso"}, 0},
        {downloads.filePath("b.iso.part"), label, {Browser::firefox, "b.iso"}, 70},
        {downloads.filePath("empty.zip.download"), label, {Browser::safari, "empty.zip"}, std::nullopt},
        {downloads.filePath("report.pdf.download"), label, {Browser::safari, "report.pdf"}, 500},
    };
    // The other folder's may sort before or after Downloads.
    const PartialDownloadScan elsewhere{other.filePath("c.bin.part"), QFileInfo(other.path()).fileName(),
                                        {Browser::firefox, "c.bin"}, 4};
    if (elsewhere.path < expected.first().path)
        expected.prepend(elsewhere);
    else
        expected.append(elsewhere);
    EXPECT_EQ(found, expected);
}

TEST(DownloadRateTracker, MeasuresOverTheLastThreeSecondsAndStartsOverWhenAFileShrinks)
{
    DownloadRateTracker tracker;
    const struct {
        double at;
        qint64 bytes;
        std::optional<double> rate;
    } polls[] = {
        {0, 0, std::nullopt},
        {1, 1'000'000, 1'000'000},
        {2, 3'000'000, 1'500'000},
        {4, 4'000'000, 1'000'000}, // the sample at 0 s has gone
        {5, 10, std::nullopt},     // restarted
        {5.4, 20, std::nullopt},   // too young to measure
        {6, 1010, 1000},
    };
    for (const auto& poll : polls)
        EXPECT_EQ(tracker.record("a", poll.bytes, poll.at), poll.rate) << "at " << poll.at;

    tracker.record("b", 1, 6);
    tracker.forget({"b"});
    EXPECT_EQ(tracker.samples.keys(), QStringList{"b"});
}

TEST(DownloadProgressMerge, KeepsFinishedDownloadsForThirtySecondsAfterTheInProgressOnes)
{
    FileTree folder;
    folder.write("movie.mkv", QByteArray(1234, 'x'));
    const auto scanOf = [&](const QString& name, qint64 bytes) {
        return PartialDownloadScan{folder.filePath(name), "Downloads", *PartialDownloadName::classify(name, false), bytes};
    };
    const DownloadProgressMerge::FinishedFile finalFile = [&](const DownloadProgressItem& item) -> std::optional<QString> {
        const QString path = folder.filePath(item.finalName.value_or("?"));
        return QFileInfo::exists(path) ? std::optional(path) : std::nullopt;
    };
    DownloadRateTracker tracker;

    auto list = DownloadProgressMerge::merge({}, {scanOf("movie.mkv.part", 100), scanOf("gone.zip.part", 5),
                                                  scanOf("Unconfirmed 7.crdownload", 9)}, tracker, 0, finalFile);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[2].name, "Download starting");
    list = DownloadProgressMerge::merge(list, {scanOf("movie.mkv.part", 600), scanOf("zzz.bin.part", 1)}, tracker, 1, finalFile);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].bytesPerSecond, 500);

    // The partial file went away and the finished one is there.
    list = DownloadProgressMerge::merge(list, {scanOf("zzz.bin.part", 2)}, tracker, 2, finalFile);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].id, folder.filePath("zzz.bin.part"));
    EXPECT_EQ(list[1].finishedFile, folder.filePath("movie.mkv"));
    EXPECT_EQ(list[1].bytes, 1234);
    EXPECT_EQ(list[1].bytesPerSecond, std::nullopt);
    EXPECT_EQ(list[1].finishedAt, 2);
    EXPECT_EQ(tracker.samples.keys(), QStringList{folder.filePath("zzz.bin.part")});

    EXPECT_EQ(DownloadProgressMerge::merge(list, {}, tracker, 31.9, finalFile).size(), 1);
    EXPECT_TRUE(DownloadProgressMerge::merge(list, {}, tracker, 32, finalFile).isEmpty());

    // The same path downloading again replaces the finished row.
    const auto again = DownloadProgressMerge::merge(list, {scanOf("movie.mkv.part", 1)}, tracker, 3, finalFile);
    ASSERT_EQ(again.size(), 1);
    EXPECT_FALSE(again[0].isFinished());
}
