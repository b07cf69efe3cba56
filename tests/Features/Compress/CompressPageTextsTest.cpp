#include "Features/Compress/Engine/CompressionJob.h"
#include "Features/Compress/Page/CompressPageTexts.h"
#include "Features/Compress/Page/CompressionRowTexts.h"
#include "Features/Compress/Page/FitUnderChoice.h"
#include "Features/Compress/Plan/TargetSize.h"

#include <gtest/gtest.h>

using namespace Features::Compress;

namespace {

CompressionJob finished(CompressionJob::State state, std::optional<qint64> original = 1000, qint64 bytes = 0)
{
    CompressionJob job;
    job.path = QStringLiteral("/p/IMG_1.jpg");
    job.state = state;
    job.originalBytes = original;
    job.bytes = bytes;
    return job;
}

} // namespace

TEST(FitUnderChoice, CustomStartsFromTheTargetOrTheSecondPreset)
{
    FitUnderChoice photos(TargetSize::photoPresets(), 1000);
    EXPECT_EQ(photos.write({FitUnderChoice::Kind::custom, 0}, std::nullopt), 500'000);
    EXPECT_EQ(photos.text(), "500");
    EXPECT_EQ(photos.read(500'000).kind, FitUnderChoice::Kind::custom); // custom stays custom on a preset's figure
    EXPECT_EQ(photos.write({FitUnderChoice::Kind::size, 2'000'000}, 500'000), 2'000'000);
    EXPECT_FALSE(photos.isCustom());
    EXPECT_EQ(photos.read(2'000'000), (FitUnderChoice::Choice{FitUnderChoice::Kind::size, 2'000'000}));
    EXPECT_EQ(photos.write({FitUnderChoice::Kind::off, 0}, 2'000'000), std::nullopt);
    EXPECT_EQ(photos.read(std::nullopt).kind, FitUnderChoice::Kind::off);

    FitUnderChoice videos(TargetSize::videoPresets(), 1'000'000);
    EXPECT_EQ(videos.write({FitUnderChoice::Kind::custom, 0}, std::nullopt), 25'000'000);
    EXPECT_EQ(videos.text(), "25");

    FitUnderChoice appearing(TargetSize::photoPresets(), 1000);
    appearing.appear(750'000);
    EXPECT_TRUE(appearing.isCustom());
    EXPECT_EQ(appearing.text(), "750");
    FitUnderChoice onPreset(TargetSize::photoPresets(), 1000);
    onPreset.appear(200'000);
    EXPECT_FALSE(onPreset.isCustom());
}

TEST(FitUnderChoice, FiguresAreShortestAndTypedTextMustBeAWholePositiveNumber)
{
    const struct {
        qint64 bytes, unit;
        const char* text;
    } figures[] = {{2'000'000, 1'000'000, "2"}, {2'500'000, 1'000'000, "2.5"}, {1, 1000, "0.001"},
                   {1, 1'000'000, "1e-06"},     {1500, 1000, "1.5"}};
    for (const auto& f : figures)
        EXPECT_EQ(FitUnderChoice::figure(f.bytes, f.unit), f.text);
    const struct {
        const char* text;
        qint64 unit;
        std::optional<qint64> bytes;
    } typed[] = {
        {"1.5", 1000, 1500},   {"0.0015", 1'000'000, 1500}, {"2e3", 1000, 2'000'000}, {"0", 1000, std::nullopt},
        {"-3", 1000, std::nullopt}, {"abc", 1000, std::nullopt}, {"", 1000, std::nullopt}, {"1,5", 1000, std::nullopt},
        {" 5", 1000, std::nullopt}, {"5 ", 1000, std::nullopt},  {"5KB", 1000, std::nullopt},
        {"1e300", 1000, std::nullopt}, {"inf", 1000, std::nullopt}, {"nan", 1000, std::nullopt},
        {"9223372036854770", 1000, 9'223'372'036'854'769'664}, {"9223372036854776", 1000, std::nullopt},
    };
    for (const auto& t : typed)
        EXPECT_EQ(FitUnderChoice::parse(QString::fromLatin1(t.text), t.unit), t.bytes) << t.text;
}

TEST(CompressionRowTexts, DurationsPercentagesAndWhereTheCopyWent)
{
    const struct {
        double seconds;
        const char* text;
    } durations[] = {{0.4, "0:00"}, {59.5, "1:00"}, {61, "1:01"}, {3600, "60:00"}, {3725, "62:05"}};
    for (const auto& d : durations)
        EXPECT_EQ(CompressionRowTexts::duration(d.seconds), d.text) << d.seconds;
    EXPECT_EQ(CompressionRowTexts::savedPercent(finished(CompressionJob::State::done, 1000, 333)), 67);
    EXPECT_EQ(CompressionRowTexts::savedPercent(finished(CompressionJob::State::done, 1000, 975)), 3);
    EXPECT_EQ(CompressionRowTexts::savedPercent(finished(CompressionJob::State::done, std::nullopt, 975)), std::nullopt);

    CompressionJob same = finished(CompressionJob::State::done, 2'400'000, 800'000);
    same.output = QStringLiteral("/p/Compressed/IMG_1.jpg");
    EXPECT_EQ(CompressionRowTexts::doneLine(same), "2.4 MB → 800 KB, saved in Compressed");
    same.output = QStringLiteral("/p/Compressed/IMG_1.heic");
    EXPECT_EQ(CompressionRowTexts::doneLine(same), "2.4 MB → 800 KB, saved as IMG_1.heic");
    EXPECT_EQ(CompressionRowTexts::originalSize(finished(CompressionJob::State::waiting, std::nullopt)), "-");
    CompressionJob kept = finished(CompressionJob::State::keptAsIs);
    EXPECT_EQ(CompressionRowTexts::keptLine(kept), "Already about as small as this setting makes it.");
    kept.note = QStringLiteral("Already under 5 MB");
    EXPECT_EQ(CompressionRowTexts::keptLine(kept), "Already under 5 MB.");
}

TEST(CompressPageTexts, HeaderSentenceAndNotes)
{
    EXPECT_EQ(CompressPageTexts::fileCount(1), "1 file");
    EXPECT_EQ(CompressPageTexts::fileCount(2), "2 files");
    EXPECT_EQ(CompressPageTexts::sentence({}), std::nullopt);
    EXPECT_EQ(CompressPageTexts::sentence({finished(CompressionJob::State::waiting)}), std::nullopt);
    EXPECT_EQ(CompressPageTexts::sentence({finished(CompressionJob::State::failed), finished(CompressionJob::State::done),
                                           finished(CompressionJob::State::keptAsIs), finished(CompressionJob::State::done),
                                           finished(CompressionJob::State::working)}),
              "2 made smaller, 1 already as small as this setting makes them, 1 could not be done.");
    EXPECT_EQ(CompressPageTexts::skippedNote(2, 0, 1000), "2 not a photo or video, left out");
    EXPECT_EQ(CompressPageTexts::skippedNote(0, 0, 1000), std::nullopt);
    CompressionJob video = finished(CompressionJob::State::waiting, 1'500'000);
    video.kind = MediaKind::video;
    EXPECT_EQ(CompressPageTexts::listDetail({finished(CompressionJob::State::waiting, 500'000), video, finished(CompressionJob::State::waiting, std::nullopt)},
                                            QStringLiteral("2 not a photo or video, left out")),
              "2.0 MB, 2 photos and 1 video, 2 not a photo or video, left out");
    EXPECT_EQ(CompressPageTexts::listDetail({}, std::nullopt), std::nullopt);
    EXPECT_EQ(CompressPageTexts::fitNote(false, false), "Off: the quality above decides the size.");
    EXPECT_TRUE(CompressPageTexts::fitNote(false, true).startsWith("Videos get the bit rate"));
    EXPECT_TRUE(CompressPageTexts::fitNote(true, false).startsWith("Photos get the best quality"));
    EXPECT_TRUE(CompressPageTexts::fitNote(true, true).startsWith("The best quality that fits."));
    const auto noHeifs = [](PhotoFormat format) { return format != PhotoFormat::heic && format != PhotoFormat::avif; };
    EXPECT_EQ(CompressPageTexts::formatNote(PhotoFormat::same, noHeifs),
              "Each photo keeps its own format. HEIC, AVIF is not available on this computer.");
    EXPECT_EQ(CompressPageTexts::formatNote(PhotoFormat::webp, [](PhotoFormat) { return true; }),
              "Every photo becomes WebP.");
    EXPECT_EQ(CompressPageTexts::formatNote(PhotoFormat::png, [](PhotoFormat) { return true; }),
              "PNG is lossless, so a photo usually comes out larger and is kept as is.");
    EXPECT_EQ(CompressPageTexts::compressButton(0), "Compress");
}
