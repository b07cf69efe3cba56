#include "Features/ScreenText/RecentCapturePaletteSource.h"

#include "Core/Thumbnails/ThumbnailCache.h"
#include "Support/Eventually.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::ScreenText;

namespace {

const QDateTime recentCaptureRowsNow = QDateTime(QDate(2026, 3, 5), QTime(14, 7), QTimeZone::utc());

RecentCaptures::Capture recentCaptureRowsCapture(const QString& path, RecentCaptures::Kind kind, int minutesAgo,
                                                 bool isKept = false)
{
    return {path, kind, recentCaptureRowsNow.addSecs(-60 * minutesAgo), 10, isKept};
}

} // namespace

TEST(RecentCapturePaletteSource, OnlyThePhrasesAnswerWithARowPerCaptureNewestFirst)
{
    QList<RecentCaptures::Capture> captures;
    for (int index = 0; index < RecentCaptures::limit; ++index)
        captures.append(recentCaptureRowsCapture(QStringLiteral("/t/capture-%1.png").arg(index), RecentCaptures::Kind::screenshot,
                                                 index + 2));
    captures[1] = recentCaptureRowsCapture("/t/recording-B.mov", RecentCaptures::Kind::recording, 3);
    captures[2] = recentCaptureRowsCapture("/t/annotated-C.png", RecentCaptures::Kind::annotated, 4);
    captures[3] = recentCaptureRowsCapture("/home/me/Desktop/Tessary Screenshot 1.png", RecentCaptures::Kind::screenshot, 5, true);
    QStringList opened;
    QStringList revealed;
    RecentCapturePaletteSource::Hooks hooks;
    hooks.captures = [&] { return captures; };
    hooks.pinnedPaths = [] { return QSet<QString>{"/home/me/Desktop/Tessary Screenshot 1.png"}; };
    hooks.open = [&](const QString& path) { opened.append(path); };
    hooks.reveal = [&](const QString& path) { revealed.append(path); };
    hooks.now = [] { return recentCaptureRowsNow; };
    QStringList asked;
    Core::ThumbnailCache thumbnails(
        [&asked](const QString& path, const QDateTime&, QSize pixels) -> std::optional<QImage> {
            asked.append(path);
            return QImage(pixels, QImage::Format_RGB32);
        },
        200, Core::ThumbnailCache::Emptying::previewsPastLimit, 1.0);
    RecentCapturePaletteSource source(RecentCapturePaletteSource::Place::typedRows, hooks, &thumbnails);

    for (const char* other : {"capture", "recent capture", "screenshots", "captures now"})
        EXPECT_FALSE(source.answer(QString::fromUtf8(other))) << other;
    EXPECT_TRUE(source.rows({}).isEmpty()) << "the family's row is the other place's";

    const std::optional<Shell::PaletteSource::Rows> rows = source.answer(QStringLiteral("  Recent   CAPTURES "));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), RecentCaptures::limit);
    EXPECT_EQ(rows->at(0).id(), "captures.file./t/capture-0.png");
    EXPECT_EQ(rows->at(0).fields().scoreOffset, RecentCapturePaletteSource::top);
    EXPECT_EQ(rows->at(19).fields().scoreOffset, RecentCapturePaletteSource::top - 19);
    EXPECT_EQ(rows->at(0).subtitle().value_or(QString()), "2m ago, not kept, gone after a day");
    EXPECT_EQ(rows->at(1).title(), "Recording");
    EXPECT_EQ(rows->at(1).symbol(), "record.circle");
    EXPECT_EQ(rows->at(2).title(), "Annotated screenshot");
    EXPECT_EQ(rows->at(2).symbol(), "photo");
    EXPECT_EQ(rows->at(3).subtitle().value_or(QString()), "5m ago, pinned, in Desktop");
    EXPECT_FALSE(rows->at(0).remembers());
    EXPECT_TRUE(rows->at(0).fields().thumbnail.isNull()) << "not made yet";

    rows->at(1).run()();
    rows->at(3).alternate()->run();
    EXPECT_EQ(opened, QStringList{"/t/recording-B.mov"});
    EXPECT_EQ(revealed, QStringList{"/home/me/Desktop/Tessary Screenshot 1.png"});

    // Each file asked for once; rows made later carry the thumbnail.
    ASSERT_TRUE(eventually([&] { return thumbnails.version() == RecentCaptures::limit; }));
    source.answer(QStringLiteral("captures"));
    const std::optional<Shell::PaletteSource::Rows> again = source.answer(QStringLiteral("captures"));
    EXPECT_EQ(asked.size(), RecentCaptures::limit);
    EXPECT_FALSE(again->at(0).fields().thumbnail.isNull());

    captures.clear();
    const std::optional<Shell::PaletteSource::Rows> none = source.answer(QStringLiteral("my captures"));
    ASSERT_TRUE(none);
    ASSERT_EQ(none->size(), 1);
    EXPECT_EQ(none->at(0).id(), "captures.none");
    EXPECT_EQ(none->at(0).title(), "No captures yet");
    EXPECT_TRUE(none->at(0).requirement());
}

TEST(RecentCapturePaletteSource, TheFamilyRowFillsTheQueryAndStartsTheThumbnails)
{
    int listed = 0;
    RecentCapturePaletteSource::Hooks hooks;
    hooks.captures = [&] {
        ++listed;
        return QList<RecentCaptures::Capture>{recentCaptureRowsCapture("/t/capture-A.png", RecentCaptures::Kind::screenshot, 1)};
    };
    QStringList asked;
    Core::ThumbnailCache thumbnails(
        [&asked](const QString& path, const QDateTime&, QSize) -> std::optional<QImage> {
            asked.append(path);
            return std::nullopt;
        },
        200, Core::ThumbnailCache::Emptying::previewsPastLimit, 1.0);
    RecentCapturePaletteSource source(RecentCapturePaletteSource::Place::familyRow, hooks, &thumbnails);
    EXPECT_FALSE(source.answer(QStringLiteral("captures"))) << "the typed rows are the other place's";
    const Shell::PaletteSource::Rows rows = source.rows({});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).id(), "captures.recent");
    EXPECT_EQ(rows.at(0).subtitle().value_or(QString()), "The last 20 screenshots and recordings Tessary made");
    EXPECT_EQ(rows.at(0).fillsQuery().value_or(QString()), "captures ");
    EXPECT_EQ(listed, 1);
    ASSERT_TRUE(eventually([&] { return thumbnails.version() == 1; }));
    EXPECT_EQ(asked, QStringList{"/t/capture-A.png"});
}
