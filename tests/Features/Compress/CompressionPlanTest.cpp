#include "Features/Compress/Plan/CompressionError.h"
#include "Features/Compress/Plan/CompressionPlan.h"
#include "Features/Compress/Plan/CompressionQuality.h"
#include "Features/Compress/Plan/MediaTypes.h"
#include "Features/Compress/Plan/PhotoFormat.h"

#include <gtest/gtest.h>

using namespace Features::Compress;

TEST(CompressionPlan, SummaryCountsEachKindWithItsPlural)
{
    const struct {
        int photos, videos;
        const char* text;
    } cases[] = {
        {0, 0, "Nothing"}, {1, 0, "1 photo"}, {0, 2, "2 videos"}, {2, 1, "2 photos and 1 video"},
        {1, 1, "1 photo and 1 video"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompressionPlan::summary(c.photos, c.videos), QString::fromLatin1(c.text)) << c.photos << c.videos;
}

TEST(CompressionPlan, ContainerFollowsTheSourceWhereItCanBeWritten)
{
    using C = VideoContainer;
    const struct {
        const char* source;
        QList<C> supported;
        C container;
    } cases[] = {
        {"/v/clip.MP4", {C::mpeg4, C::quickTimeMovie}, C::mpeg4},
        {"/v/clip.MP4", {C::quickTimeMovie}, C::quickTimeMovie},
        {"/v/clip.m4v", {C::mpeg4, C::appleM4V}, C::appleM4V},
        {"/v/clip.avi", {C::mpeg4, C::appleM4V}, C::mpeg4},
        {"/v/clip.mp4", {}, C::quickTimeMovie},
        {"/v/clip", {C::appleM4V, C::mpeg4}, C::appleM4V},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompressionPlan::videoFileType(QString::fromLatin1(c.source), c.supported), c.container) << c.source;
    EXPECT_EQ(CompressionPlan::fileExtension(C::quickTimeMovie), "mov");
    EXPECT_EQ(CompressionPlan::fileExtension(C::mpeg4), "mp4");
    EXPECT_EQ(CompressionPlan::fileExtension(C::appleM4V), "m4v");
    EXPECT_EQ(muxerName(C::appleM4V), "ipod");
}

TEST(CompressionPlan, TypesKeepTheirIdsAndExtensionsInOneTable)
{
    EXPECT_EQ(CompressionPlan::fileExtension(QStringLiteral("public.avif")), "avif");
    EXPECT_EQ(CompressionPlan::fileExtension(QStringLiteral("com.example.unknown")), "img");
    EXPECT_EQ(CompressionPlan::fileExtension(*typeIdentifier(PhotoFormat::webp)), "webp");
    EXPECT_FALSE(typeIdentifier(PhotoFormat::same));
    EXPECT_EQ(typeIdentifier(PhotoFormat::avif), QStringLiteral("public.avif"));
    EXPECT_EQ(compressionQualityFromRaw(QStringLiteral("best")), CompressionQuality::best);
    EXPECT_FALSE(compressionQualityFromRaw(QStringLiteral("Best")));
    EXPECT_EQ(photoFormatFromRaw(QStringLiteral("heic")), PhotoFormat::heic);
    EXPECT_EQ(videoPresets(CompressionQuality::balanced), QStringList({"HEVC1920x1080", "1920x1080"}));
    EXPECT_DOUBLE_EQ(photoQuality(CompressionQuality::smaller), 0.6);
}

TEST(CompressionPlan, KindComesFromTheNameAlone)
{
    const struct {
        const char* name;
        std::optional<MediaKind> kind;
    } cases[] = {
        {"a.jpg", MediaKind::photo}, {"a.JPG", MediaKind::photo},   {"a.heic", MediaKind::photo},
        {"a.webp", MediaKind::photo}, {"a.mov", MediaKind::video},  {"a.mkv", MediaKind::video},
        {"a.svg", std::nullopt},      {"a.mp3", std::nullopt},      {"notes.txt", std::nullopt},
        {"README", std::nullopt},     {"a.m4a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MediaTypes::kindOfName(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST(CompressionPlan, ErrorsCarryTheirTextUnchanged)
{
    EXPECT_EQ(CompressionError::cannotFit(QStringLiteral("Cannot fit under 5 MB")).description(),
              "Cannot fit under 5 MB");
    EXPECT_EQ(CompressionError::exportFailed(QStringLiteral("x")).description(), "x");
    EXPECT_EQ(CompressionError::cannotWrite(QStringLiteral("WEBP")).description(),
              "This computer cannot write WEBP files.");
    EXPECT_NE(CompressionError::cannotFit(QStringLiteral("a")), CompressionError::cannotFit(QStringLiteral("b")));
    EXPECT_EQ(CompressionError::cancelled().description(), "Stopped.");
}
