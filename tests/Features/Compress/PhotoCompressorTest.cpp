#include "CompressMedia.h"
#include "Features/Compress/Engine/CompressedFolder.h"
#include "Features/Compress/Photo/PhotoCompressor.h"
#include "Features/Compress/Photo/PhotoSource.h"
#include "Features/Compress/Photo/PhotoTypesHelper.h"
#include "Features/Compress/Plan/CompressionPlan.h"
#include "Features/Compress/Plan/MediaTypes.h"
#include "Support/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <tuple>
#include <sys/resource.h>

using namespace Features::Compress;

namespace {

// Encodings whose size grows with quality and with the square of the side.
struct FakeEncoder {
    int longSide;
    double bytesPerPixelAtFull;
    QList<std::pair<double, std::optional<int>>> asked;

    PhotoFit::Encode encode()
    {
        return [this](double quality, std::optional<int> maxPixel) -> std::optional<QByteArray> {
            asked.append({quality, maxPixel});
            const double side = maxPixel.value_or(longSide);
            return QByteArray(static_cast<qsizetype>(side * side * bytesPerPixelAtFull * quality), 'x');
        };
    }
};

// A GIF of two frames whose image data is only a clear code and the end.
QByteArray twoEmptyGifFrames(quint16 width, quint16 height)
{
    const auto little = [](quint16 value) { return QByteArray(1, char(value & 0xff)) + char(value >> 8); };
    QByteArray gif = "GIF89a" + little(width) + little(height) + QByteArray("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9);
    for (int frame = 0; frame < 2; ++frame) {
        gif += QByteArray("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);
        gif += QByteArray("\x2c\x00\x00\x00\x00", 5) + little(width) + little(height) + QByteArray("\x00\x02\x01\x2c\x00", 5);
    }
    return gif + ';';
}

} // namespace

TEST(PhotoFit, PrefersPixelsToQualityAndCountsItsEncodings)
{
    {
        SCOPED_TRACE("fits at once: one encoding at the ceiling, own size");
        FakeEncoder encoder{1000, 0.1, {}};
        const auto fitted = std::get<PhotoFit::Fitted>(PhotoFit::fit(1000, true, 0.75, 100'000, encoder.encode()));
        EXPECT_EQ(encoder.asked.size(), 1);
        EXPECT_DOUBLE_EQ(fitted.quality, 0.75);
        EXPECT_FALSE(fitted.longSide);
    }
    {
        SCOPED_TRACE("fits at 0.1 on its own size: never scaled, the best quality between");
        FakeEncoder encoder{1000, 0.1, {}};
        const auto fitted = std::get<PhotoFit::Fitted>(PhotoFit::fit(1000, true, 0.75, 40'000, encoder.encode()));
        EXPECT_EQ(encoder.asked.size(), 8);
        EXPECT_FALSE(fitted.longSide);
        EXPECT_GT(fitted.quality, 0.35);
        EXPECT_LE(fitted.quality, 0.4);
        EXPECT_LE(fitted.data.size(), 40'000);
    }
    {
        SCOPED_TRACE("a size equal to the target fits");
        FakeEncoder encoder{1000, 0.1, {}};
        EXPECT_TRUE(std::holds_alternative<PhotoFit::Fitted>(PhotoFit::fit(1000, true, 1.0, 100'000, encoder.encode())));
    }
    {
        SCOPED_TRACE("a lossless type is tried once a side, then cannot fit");
        FakeEncoder encoder{4032, 1.0, {}};
        const auto failed = std::get<CompressionError>(PhotoFit::fit(4032, false, 0.75, 1000, encoder.encode()));
        EXPECT_EQ(encoder.asked.size(), 10);
        EXPECT_EQ(failed.description(), "Cannot fit under 1 KB, even at 640 pixels across");
    }
    const struct {
        int longSide;
        QList<std::optional<int>> sides;
    } ladders[] = {
        {500, {std::nullopt}},
        {800, {std::nullopt, 640}},
        {801, {std::nullopt, 640}},
    };
    for (const auto& ladder : ladders) {
        FakeEncoder encoder{ladder.longSide, 1.0, {}};
        EXPECT_TRUE(std::holds_alternative<CompressionError>(PhotoFit::fit(ladder.longSide, false, 0.75, 10, encoder.encode())));
        QList<std::optional<int>> sides;
        for (const auto& [quality, side] : encoder.asked)
            sides.append(side);
        EXPECT_EQ(sides, ladder.sides) << ladder.longSide;
    }
}

class PhotoFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }
    QTemporaryDir m_folder;
};

TEST_F(PhotoFiles, RealEncodingsFitTheTargetAndKeepTheirFrames)
{
    ASSERT_TRUE(CompressMedia::writeJpeg(path("a.jpg"), 1200, 900));
    const qint64 original = QFileInfo(path("a.jpg")).size();
    const auto once = PhotoCompressor::fit(path("a.jpg"), MediaTypes::jpeg, 0.75, original);
    ASSERT_TRUE(std::holds_alternative<PhotoFit::Fitted>(once));
    EXPECT_FALSE(std::get<PhotoFit::Fitted>(once).longSide);
    const auto smaller = PhotoCompressor::fit(path("a.jpg"), MediaTypes::jpeg, 0.75, original / 8);
    ASSERT_TRUE(std::holds_alternative<PhotoFit::Fitted>(smaller));
    EXPECT_LE(std::get<PhotoFit::Fitted>(smaller).data.size(), original / 8);

    ASSERT_TRUE(CompressMedia::hasFfmpeg());
    ASSERT_TRUE(CompressMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-t", "1", path("moving.gif")}));
    const std::optional<PhotoSource> gif = PhotoSource::open(path("moving.gif"));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->frames(), 5);
    ASSERT_EQ(PhotoCompressor::compress(path("moving.gif"), path("same.gif"), MediaTypes::gif, 0.75), std::nullopt);
    EXPECT_EQ(PhotoSource::open(path("same.gif"))->frames(), 5);
    EXPECT_EQ(PhotoCompressor::compress(path("moving.gif"), path("flat.jpg"), MediaTypes::jpeg, 0.75),
              CompressionError::animated());
    EXPECT_EQ(std::get<CompressionError>(PhotoCompressor::fit(path("moving.gif"), MediaTypes::jpeg, 0.75, 1'000'000)),
              CompressionError::animated());
    EXPECT_FALSE(QFile::exists(path("flat.jpg")));

    ASSERT_TRUE(CompressMedia::writePng(path("p.png"), 700, 500));
    const auto png = PhotoCompressor::fit(path("p.png"), MediaTypes::png, 0.75, 1000);
    EXPECT_EQ(std::get<CompressionError>(png).description(), "Cannot fit under 1 KB, even at 640 pixels across");
}

TEST_F(PhotoFiles, WhatIsNoPhotoOrTooLargeIsUnreadableBeforeDecoding)
{
    QFile svg(path("drawing.jpg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
    svg.close();
    EXPECT_FALSE(PhotoSource::open(path("drawing.jpg")));
    EXPECT_EQ(PhotoCompressor::compress(path("drawing.jpg"), path("out.jpg"), MediaTypes::jpeg, 0.75),
              CompressionError::unreadable());
    // 10001 × 10000 is past the limit; 10000 × 10000 is not. libvips' own
    // tool makes them a strip at a time.
    ASSERT_TRUE(QProcess::execute("vips", {"black", path("past.png"), "10001", "10000"}) == 0);
    ASSERT_TRUE(QProcess::execute("vips", {"black", path("limit.png"), "10000", "10000"}) == 0);
    EXPECT_FALSE(PhotoSource::open(path("past.png")));
    EXPECT_TRUE(PhotoSource::open(path("limit.png")));
    // An animation's frames are judged again once all are opened: two empty
    // frames of each size, a header of a few bytes.
    for (const auto& [name, height, opens] : {std::tuple{"limit.gif", 10000, true}, {"past.gif", 10001, false}}) {
        QFile gif(path(QString::fromLatin1(name)));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        gif.write(twoEmptyGifFrames(10000, height));
        gif.close();
        const std::optional<PhotoSource> source = PhotoSource::open(gif.fileName());
        EXPECT_EQ(source.has_value(), opens) << name;
        if (source) {
            EXPECT_EQ(source->frames(), 2);
        }
    }
}

TEST_F(PhotoFiles, APhotoOfOnePixelOpensAndTwoFramesAreAnAnimation)
{
    ASSERT_TRUE(QProcess::execute("vips", {"black", path("dot.png"), "1", "1"}) == 0);
    EXPECT_TRUE(PhotoSource::open(path("dot.png"))) << "one pixel across and down";
    ASSERT_TRUE(CompressMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc=size=1x1:rate=2", "-t", "1", path("dots.gif")}));
    const std::optional<PhotoSource> dots = PhotoSource::open(path("dots.gif"));
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->frames(), 2) << "two frames are an animation";
    ASSERT_EQ(PhotoCompressor::compress(path("dots.gif"), path("dots copy.gif"), MediaTypes::gif, 0.75), std::nullopt);
    EXPECT_EQ(PhotoSource::open(path("dots copy.gif"))->frames(), 2);
}

TEST_F(PhotoFiles, EachTypeIsWrittenInItsOwnFormatAndToTheSideAskedFor)
{
    ASSERT_TRUE(CompressMedia::writePng(path("p.png"), 300, 200));
    const std::optional<PhotoSource> source = PhotoSource::open(path("p.png"));
    ASSERT_TRUE(source);
    const struct {
        const QString& type;
        QByteArray start;
        qsizetype at;
    } formats[] = {
        {MediaTypes::jpeg, "\xff\xd8\xff", 0}, {MediaTypes::png, "\x89PNG", 0}, {MediaTypes::webp, "WEBP", 8},
        {MediaTypes::gif, "GIF8", 0},         {MediaTypes::tiff, "II*", 0},  {MediaTypes::heic, "ftypheic", 4},
        {MediaTypes::avif, "ftypavif", 4},
    };
    for (const auto& format : formats) {
        const std::optional<QByteArray> bytes = source->encode(format.type, 0.75, std::nullopt);
        ASSERT_TRUE(bytes) << format.type.toStdString();
        EXPECT_EQ(bytes->mid(format.at, format.start.size()), format.start) << format.type.toStdString();
        // Written straight into a file where the type allows, with the same options.
        QFile streamed(path(QStringLiteral("streamed.") + CompressionPlan::fileExtension(format.type)));
        ASSERT_TRUE(streamed.open(QIODevice::WriteOnly));
        const std::optional<bool> written = source->writeTo(streamed.handle(), format.type, 0.75);
        streamed.close();
        if (written) {
            EXPECT_TRUE(*written) << format.type.toStdString();
            ASSERT_TRUE(streamed.open(QIODevice::ReadOnly));
            EXPECT_EQ(streamed.readAll(), *bytes) << format.type.toStdString();
        }
    }
    // A HEIF file reads back as the type its compression makes it, not as the container's.
    for (const QString& type : {MediaTypes::heic, MediaTypes::avif}) {
        const QString written = path(QStringLiteral("written.") + CompressionPlan::fileExtension(type));
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*source->encode(type, 0.75, std::nullopt));
        file.close();
        const std::optional<PhotoSource> reopened = PhotoSource::open(written);
        ASSERT_TRUE(reopened) << type.toStdString();
        EXPECT_EQ(reopened->typeIdentifier(), type);
    }
    const std::optional<QByteArray> smaller = source->encode(MediaTypes::png, 0.75, 150);
    ASSERT_TRUE(smaller);
    EXPECT_EQ(QImage::fromData(*smaller).size(), QSize(150, 100));
}

TEST_F(PhotoFiles, ACopyThatCannotBeFinishedLeavesNothing)
{
    ASSERT_TRUE(CompressMedia::writeJpeg(path("a.jpg"), 400, 300));
    // The kernel refuses writes past 100 bytes, as a full disk would.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const std::optional<CompressionError> failure =
        PhotoCompressor::compress(path("a.jpg"), path("copy.jpg"), MediaTypes::jpeg, 0.75);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(failure, CompressionError::writeFailed());
    EXPECT_FALSE(QFile::exists(path("copy.jpg")));
}

TEST_F(PhotoFiles, WritableTypesAreTheSaversPresent)
{
    const QSet<QString>& types = PhotoSource::writableTypes();
    // libheif here encodes both HEVC and AV1; libvips's buffer savers list no ".avif" yet write it.
    for (const QString& type : {MediaTypes::jpeg, MediaTypes::png, MediaTypes::webp, MediaTypes::gif, MediaTypes::tiff,
                                MediaTypes::heic, MediaTypes::heif, MediaTypes::avif})
        EXPECT_TRUE(types.contains(type)) << type.toStdString();
}

TEST_F(PhotoFiles, TheHelperAnswersTheTypesLibvipsWritesHereAndNothingWhenItCannot)
{
    EXPECT_EQ(PhotoTypesHelper::ask(photoTypesHelper()), PhotoSource::writableTypes());
    // No helper, or a program that fails: no type is offered on a guess.
    EXPECT_TRUE(PhotoTypesHelper::ask(path("missing")).isEmpty());
    EXPECT_TRUE(PhotoTypesHelper::ask(QStringLiteral("/bin/false")).isEmpty());
    // Nor from one that fails after writing some.
    QFile failing(path("failing"));
    ASSERT_TRUE(failing.open(QIODevice::WriteOnly));
    failing.write("#!/bin/sh\necho public.png\nexit 3\n");
    failing.close();
    failing.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(PhotoTypesHelper::ask(path("failing")).isEmpty());
}

TEST(PhotoTypesHelper, ReadsBackWhatItWroteAndOnlyTheTypesCopiesAreMadeIn)
{
    const QSet<QString> types{MediaTypes::heic, MediaTypes::heif, MediaTypes::png};
    EXPECT_EQ(PhotoTypesHelper::read(PhotoTypesHelper::lines(types)), types);
    EXPECT_EQ(PhotoTypesHelper::read("public.png\nimage/svg+xml\n\npublic.jpeg"),
              (QSet<QString>{MediaTypes::png, MediaTypes::jpeg}));
    EXPECT_TRUE(PhotoTypesHelper::read("").isEmpty());
}

TEST_F(PhotoFiles, CopiesMoveToTheNextFreeNumberAndNeverReplace)
{
    QDir(m_folder.path()).mkdir("Compressed");
    const QString folder = path("Compressed");
    const auto temporary = [&folder] {
        const QString name = CompressedFolder::temporaryPath(folder, "jpg");
        EXPECT_TRUE(CompressedFolder::writeNew(name, "copy"));
        return name;
    };
    EXPECT_EQ(CompressedFolder::place(temporary(), folder, "IMG_1", "jpg"), folder + "/IMG_1.jpg");
    EXPECT_EQ(CompressedFolder::place(temporary(), folder, "IMG_1", "jpg"), folder + "/IMG_1 2.jpg");
    EXPECT_EQ(CompressedFolder::place(temporary(), folder, "IMG_1", "jpg"), folder + "/IMG_1 3.jpg");
    EXPECT_FALSE(CompressedFolder::writeNew(folder + "/IMG_1.jpg", "again"));
    QFile first(folder + "/IMG_1.jpg");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "copy");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// The first photo opened on a worker must not write the environment, which
// any other thread may be reading: the program's main sets libvips's home
// before threads start, as the app's does.
TEST(PhotoLibrary, OpeningItWritesNothingIntoTheEnvironment)
{
    extern char** environ;
    const QByteArray homeBefore = qgetenv("VIPSHOME");
    char** const environmentBefore = environ;
    QTemporaryDir folder;
    const QString path = folder.filePath("photo.jpg");
    ASSERT_TRUE(CompressMedia::writeJpeg(path, 64, 48));
    ASSERT_TRUE(PhotoSource::open(path));
    EXPECT_FALSE(homeBefore.isEmpty()) << "set before any thread started";
    EXPECT_EQ(qgetenv("VIPSHOME"), homeBefore);
    EXPECT_EQ(environ, environmentBefore) << "the environment was written while threads ran";
}
