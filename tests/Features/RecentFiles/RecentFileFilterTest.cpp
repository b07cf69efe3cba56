#include "Features/RecentFiles/RecentFile.h"
#include "Features/RecentFiles/RecentFileFilter.h"
#include "Features/RecentFiles/ScreenCaptureMarker.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <QFile>

#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/xattr.h>

using namespace Features::RecentFiles;

namespace {

QDateTime at(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), QTimeZone::utc()); // 4 March 2026 is a Wednesday
}

} // namespace

TEST(RecentFileFilter, AgesFollowCalendarDaysOfNow)
{
    const struct {
        RecentFileAge age;
        QDateTime now;
        QDateTime modified;
        bool passes;
    } cases[] = {
        {RecentFileAge::any, at(4, 0, 10), at(1, 0, 0).addYears(-3), true},
        {RecentFileAge::today, at(4, 0, 10), at(4, 0, 5), true},
        {RecentFileAge::today, at(4, 0, 10), at(3, 23, 59), false},
        {RecentFileAge::yesterday, at(4, 0, 10), at(3, 23, 59), true},
        {RecentFileAge::yesterday, at(4, 0, 10), at(4, 0, 5), false},
        {RecentFileAge::yesterday, at(4, 0, 10), at(2, 23, 59), false},
        {RecentFileAge::thisWeek, at(4, 12, 0), QDateTime(QDate(2026, 2, 26), QTime(0, 0), QTimeZone::utc()), true},
        {RecentFileAge::thisWeek, at(4, 12, 0), QDateTime(QDate(2026, 2, 25), QTime(23, 59), QTimeZone::utc()), false},
        {RecentFileAge::thisWeek, at(4, 12, 0), at(5, 9, 0), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((RecentFileFilter{c.age, {}}.passesAge(c.modified, c.now)), c.passes)
            << RecentFileNames::rawValue(c.age).toStdString() << " " << c.modified.toString(Qt::ISODate).toStdString();
    }
    // Calendar days are the local days of `now`'s zone.
    const QTimeZone east(14 * 3600);
    EXPECT_TRUE((RecentFileFilter{RecentFileAge::today, {}}.passesAge(at(3, 23, 0), at(4, 0, 10).toTimeZone(east))));
}

TEST(RecentFileFilter, AnEmptyKindSetShowsEveryKind)
{
    const RecentFileFilter captures{RecentFileAge::any, {RecentFileKind::screenshot, RecentFileKind::screenRecording}};
    EXPECT_TRUE(captures.passesKind(RecentFileKind::screenRecording));
    EXPECT_FALSE(captures.passesKind(RecentFileKind::download));
    for (RecentFileKind kind : RecentFileNames::allKinds()) {
        EXPECT_TRUE(RecentFileFilter{}.passesKind(kind));
        EXPECT_EQ(RecentFileNames::kind(RecentFileNames::rawValue(kind)), kind);
    }
    EXPECT_EQ(RecentFileNames::kind("Screenshot"), std::nullopt);
    EXPECT_EQ(RecentFileNames::age("thisWeek"), RecentFileAge::thisWeek);
}

TEST(ScreenCaptureMarker, MarksBeatTheFolderAndAreAskedOncePerFileVersion)
{
    QSet<QString> screenshots{"/home/a/Downloads/shot.png", "/home/a/Pictures/both.png"};
    QSet<QString> recordings{"/home/a/Pictures/clip.webm", "/home/a/Pictures/both.png"};
    int probes = 0;
    ScreenCaptureMarker marker([&](const QString& path, const char* attribute) {
        ++probes;
        return QByteArray(attribute) == ScreenCaptureMarker::screenshotAttribute ? screenshots.contains(path)
                                                                                  : recordings.contains(path);
    });
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    const auto file = [&](const QString& path) { return RecentFile{path, "n", "f", 1, date, false}; };
    const std::optional<QString> downloads = QString("/home/a/Downloads");
    const struct {
        const char* path;
        std::optional<QString> downloads;
        RecentFileKind kind;
    } cases[] = {
        {"/home/a/Downloads/shot.png", downloads, RecentFileKind::screenshot},
        {"/home/a/Pictures/both.png", downloads, RecentFileKind::screenshot},
        {"/home/a/Pictures/clip.webm", downloads, RecentFileKind::screenRecording},
        {"/home/a/Downloads/report.pdf", downloads, RecentFileKind::download},
        {"/home/a/Downloads/sub/report.pdf", downloads, RecentFileKind::other},
        {"/home/a/Pictures/report.pdf", downloads, RecentFileKind::other},
        {"/home/a/Downloads/other.pdf", std::nullopt, RecentFileKind::other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marker.kind(file(c.path), c.downloads), c.kind) << c.path;

    const int asked = probes;
    screenshots.insert("/home/a/Downloads/report.pdf");
    EXPECT_EQ(marker.kind(file("/home/a/Downloads/report.pdf"), downloads), RecentFileKind::download);
    EXPECT_EQ(probes, asked);
    RecentFile changed = file("/home/a/Downloads/report.pdf");
    changed.modifiedAt = date.addSecs(1);
    EXPECT_EQ(marker.kind(changed, downloads), RecentFileKind::screenshot);
}

TEST(ScreenCaptureMarker, EmptiesWholeOnlyPastFiveHundred)
{
    ScreenCaptureMarker marker([](const QString&, const char*) { return false; });
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    for (int index = 0; index < ScreenCaptureMarker::limit + 1; ++index)
        marker.kind({"/d/" + QString::number(index), "n", "f", 1, date, false}, std::nullopt);
    EXPECT_EQ(marker.count(), ScreenCaptureMarker::limit + 1);
    marker.kind({"/d/new", "n", "f", 1, date, false}, std::nullopt);
    EXPECT_EQ(marker.count(), 1);
}

TEST(ScreenCaptureMarker, AnEmptyAttributeStillMarksTheFile)
{
    FileTree folder;
    folder.write("shot.png", "png");
    const QByteArray path = QFile::encodeName(folder.filePath("shot.png"));
    if (::setxattr(path.constData(), ScreenCaptureMarker::screenshotAttribute, "", 0, 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    EXPECT_TRUE(ScreenCaptureMarker::hasAttribute(folder.filePath("shot.png"), ScreenCaptureMarker::screenshotAttribute));
    EXPECT_FALSE(ScreenCaptureMarker::hasAttribute(folder.filePath("shot.png"), ScreenCaptureMarker::screenRecordingAttribute));
    EXPECT_FALSE(ScreenCaptureMarker::hasAttribute(folder.filePath("missing.png"), ScreenCaptureMarker::screenshotAttribute));
}
