#include "CompressMedia.h"
#include "Features/Compress/Plan/CompressionQuality.h"
#include "Features/Compress/Video/TargetVideoTranscode.h"
#include "Features/Compress/Video/VideoExport.h"
#include "Features/Compress/Video/VideoTranscoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QtEndian>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <utility>

using namespace Features::Compress;

namespace {

const VideoExport::Progress ignoreProgress = [](double) {};
const VideoExport::Cancelled never = [] { return false; };

QStringList compressedFiles(const QString& folder)
{
    return QDir(folder + "/Compressed").entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class VideoFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CompressMedia::hasFfmpeg())
            GTEST_SKIP() << "ffmpeg is not installed, so no clip can be made";
        QDir(m_folder.path()).mkdir("Compressed");
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    QTemporaryDir m_folder;
};

TEST(VideoExportPresets, TheSecondPresetRunsWhereTheFirstsEncoderIsMissing)
{
    VideoProbe probe;
    probe.decodes = true;
    const auto noHevc = [](const QString& encoder) { return encoder != "libx265"; };
    EXPECT_EQ(VideoExport::preset(probe, videoPresets(CompressionQuality::balanced), noHevc), "1920x1080");
    EXPECT_EQ(VideoExport::preset(probe, videoPresets(CompressionQuality::best), noHevc), "HighestQuality");
    EXPECT_EQ(VideoExport::preset(probe, {}, noHevc), "");
    probe.decodes = false;
    EXPECT_EQ(VideoExport::preset(probe, videoPresets(CompressionQuality::smaller), noHevc), "");
}

TEST_F(VideoFiles, EachQualityExportsAPlayableCopyWithinItsSize)
{
    ASSERT_TRUE(CompressMedia::writeClip(path("clip.mp4"), 1280, 720, 2));
    ASSERT_TRUE(CompressMedia::turnQuarter(path("clip.mp4")));
    ASSERT_NEAR(std::abs(VideoTranscoder::probe(path("clip.mp4"))->rotation), 90, 0.5);
    const struct {
        CompressionQuality quality;
        int longest;
    } cases[] = {{CompressionQuality::smaller, 1280}, {CompressionQuality::balanced, 1280}, {CompressionQuality::best, 1280}};
    int number = 1;
    for (const auto& c : cases) {
        const CompressionOutcome outcome = VideoExport::run(path("clip.mp4"), videoPresets(c.quality), ignoreProgress, never);
        ASSERT_TRUE(outcome.succeeded()) << outcome.error->description().toStdString();
        EXPECT_EQ(QFileInfo(outcome.path).fileName(), number == 1 ? QString("clip.mp4") : QString("clip %1.mp4").arg(number));
        ++number;
        const std::optional<VideoProbe> copy = VideoTranscoder::probe(outcome.path);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->decodes);
        EXPECT_TRUE(copy->hasAudio);
        EXPECT_LE(std::max(copy->width, copy->height), c.longest);
        EXPECT_NEAR(copy->duration, 2.0, 0.2);
        // The turn of the picture is copied, not applied.
        EXPECT_NEAR(std::abs(copy->rotation), 90, 0.5);
    }
    // The medium preset's long side.
    const CompressionOutcome medium = VideoExport::run(path("clip.mp4"), {"MediumQuality"}, ignoreProgress, never);
    ASSERT_TRUE(medium.succeeded());
    EXPECT_EQ(VideoTranscoder::probe(medium.path)->width, 960);
    EXPECT_EQ(VideoTranscoder::probe(medium.path)->height, 540);
}

TEST_F(VideoFiles, AnAviBecomesAMovieAndAStoppedExportLeavesNoFile)
{
    ASSERT_TRUE(CompressMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc=size=320x240:rate=15", "-t", "2", "-c:v", "mpeg4",
                                       path("old.avi")}));
    const CompressionOutcome movie = VideoExport::run(path("old.avi"), {"1280x720"}, ignoreProgress, never);
    ASSERT_TRUE(movie.succeeded()) << movie.error->description().toStdString();
    EXPECT_EQ(QFileInfo(movie.path).fileName(), "old.mov");
    EXPECT_FALSE(VideoTranscoder::probe(movie.path)->hasAudio);

    int asked = 0;
    const CompressionOutcome stopped =
        VideoExport::run(path("old.avi"), {"1280x720"}, ignoreProgress, [&asked] { return ++asked > 10; });
    EXPECT_EQ(stopped.error, CompressionError::cancelled());
    EXPECT_EQ(compressedFiles(m_folder.path()), QStringList({"old.mov"}));
    // Cancelled before anything was chosen: nothing is made either.
    const CompressionOutcome early = VideoExport::run(path("old.avi"), {"1280x720"}, ignoreProgress, [] { return true; });
    EXPECT_EQ(early.error, CompressionError::cancelled());
    EXPECT_EQ(compressedFiles(m_folder.path()), QStringList({"old.mov"}));
}

// Run by the next test in a process of its own, which it then kills.
TEST(VideoExportChild, ExportsTheClipTheParentNamed)
{
    const QByteArray clip = qgetenv("TESSARY_COMPRESS_CHILD_CLIP");
    if (clip.isEmpty())
        GTEST_SKIP() << "only run as the child of the kill test";
    const CompressionOutcome outcome =
        VideoExport::run(QString::fromLocal8Bit(clip), {"HighestQuality"}, ignoreProgress, never);
    std::exit(outcome.succeeded() ? 0 : 1);
}

TEST_F(VideoFiles, AnExportKilledHalfWayLeavesOnlyItsHiddenTemporaryFile)
{
    ASSERT_TRUE(CompressMedia::writeClip(path("long.mov"), 1280, 720, 20));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TESSARY_COMPRESS_CHILD_CLIP", path("long.mov"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=VideoExportChild.*"});
    ASSERT_TRUE(child.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    QStringList files;
    while (clock.elapsed() < 30'000) {
        files = compressedFiles(m_folder.path());
        if (!files.isEmpty() && QFileInfo(path("Compressed/" + files.first())).size() > 20'000)
            break;
        QThread::msleep(20);
    }
    ASSERT_EQ(files.size(), 1);
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    child.waitForFinished();
    files = compressedFiles(m_folder.path());
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(".tessary-")) << files.first().toStdString();
    EXPECT_TRUE(files.first().endsWith(".mov"));
}

TEST_F(VideoFiles, FittingUnderASizeTakesOneToThreePassesOrSaysWhyNot)
{
    // Clips of a few frames: how long encoding takes is no part of the rules.
    ASSERT_TRUE(CompressMedia::writeClip(path("clip.mp4"), 320, 180, 1));
    const CompressionOutcome roomy = TargetVideoTranscode::run(path("clip.mp4"), 10'000'000, ignoreProgress, never);
    ASSERT_TRUE(roomy.succeeded()) << roomy.error->description().toStdString();
    EXPECT_LE(QFileInfo(roomy.path).size(), 10'000'000);
    EXPECT_EQ(QFileInfo(roomy.path).fileName(), "clip.mp4");

    const CompressionOutcome tooLong = TargetVideoTranscode::run(path("clip.mp4"), 30'000, ignoreProgress, never);
    EXPECT_EQ(tooLong.error,
              CompressionError::cannotFit("Too long to fit under 30 KB and still be watchable"));

    // Grain compresses badly: the first pass overshoots, so the rate is
    // corrected and the frame shrinks. (Which pass ends it is the encoder's;
    // the three-pass rules are held by TargetPasses' own test.)
    ASSERT_TRUE(CompressMedia::ffmpeg({"-f", "lavfi", "-i", "nullsrc=s=960x540:r=25,geq=128+random(1)*30:128:128", "-f",
                                       "lavfi", "-i", "sine", "-t", "0.4", "-c:v", "libx264", "-crf", "10", "-pix_fmt",
                                       "yuv420p", "-c:a", "aac", path("noise.mov")}));
    int passes = 0;
    double last = 1;
    const CompressionOutcome over = TargetVideoTranscode::run(
        path("noise.mov"), 66'667,
        [&](double fraction) {
            if (fraction < last - 0.2 || passes == 0)
                ++passes;
            last = fraction;
        },
        never);
    EXPECT_GE(passes, 2);
    EXPECT_LE(passes, 3);
    if (over.succeeded()) {
        EXPECT_LE(QFileInfo(over.path).size(), 66'667);
        QFile::remove(over.path);
    } else {
        EXPECT_EQ(over.error, CompressionError::cannotFit("Came out over 67 KB, so it was not kept"));
    }
    EXPECT_EQ(compressedFiles(m_folder.path()), QStringList({"clip.mp4"}));
}

TEST_F(VideoFiles, FramesFromOnePixelToThePixelLimitAreProbedAndOnePastIsNot)
{
    const struct {
        const char* name;
        const char* source;
        const char* codec;
        bool probed;
    } frames[] = {
        {"dot.mkv", "testsrc=size=1x1", "ffv1", true},
        {"limit.mkv", "color=black:size=10000x10000", "mjpeg", true},
        {"past.mkv", "color=black:size=10002x10000", "mjpeg", false},
    };
    for (const auto& f : frames) {
        ASSERT_TRUE(CompressMedia::ffmpeg({"-f", "lavfi", "-i", f.source, "-frames:v", "1", "-c:v", f.codec, path(f.name)}));
        EXPECT_EQ(VideoTranscoder::probe(path(f.name)).has_value(), f.probed) << f.name;
    }
}

TEST_F(VideoFiles, SoundAheadOfThePictureIsFoundAndOneFrameASecondIsARate)
{
    ASSERT_TRUE(CompressMedia::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-f", "lavfi", "-i",
                                       "testsrc=size=64x48:rate=1", "-t", "2", "-map", "0:a", "-map", "1:v", "-c:v",
                                       "mjpeg", "-c:a", "pcm_s16le", path("sound first.mkv")}));
    const std::optional<VideoProbe> probe = VideoTranscoder::probe(path("sound first.mkv"));
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->hasAudio);
    EXPECT_EQ(probe->frameRate, 1.0);
}

TEST_F(VideoFiles, AVideoWhoseFramesAreNoiseIsProbedButDoesNotDecode)
{
    ASSERT_TRUE(CompressMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-t", "1", "-c:v", "libx264",
                                       "-bsf:v", "noise=amount=1", path("noise.mkv")}));
    const std::optional<VideoProbe> probe = VideoTranscoder::probe(path("noise.mkv"));
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->width, 64);
    EXPECT_FALSE(probe->decodes);
}

TEST_F(VideoFiles, ADamagedFirstFrameIsSkippedAndAFrameMustComeWithinTwoThousandPackets)
{
    // The first picture is noise; the transcode skips it, as players do, and so does the probe.
    ASSERT_TRUE(CompressMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc=size=16x16:rate=5", "-frames:v", "5", "-c:v", "mjpeg",
                                       "-bsf:v", "noise=amount=eq(n\\,0)", path("damaged start.avi")}));
    const std::optional<VideoProbe> damaged = VideoTranscoder::probe(path("damaged start.avi"));
    ASSERT_TRUE(damaged);
    EXPECT_TRUE(damaged->decodes);
    // Without its first keyframe a stream decodes from the next one: as its
    // 2000th packet that is found, as its 2001st it is not.
    for (const auto& [before, decodes] : {std::pair{2000, true}, {2001, false}}) {
        const QString name = path(QStringLiteral("keyframe %1.mkv").arg(before));
        ASSERT_TRUE(CompressMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc=size=16x16:rate=25", "-frames:v",
                                           QString::number(before + 5), "-c:v", "libx264", "-bf", "0", "-x264-params",
                                           "keyint=infinite:scenecut=0", "-force_key_frames",
                                           QStringLiteral("expr:eq(n,%1)").arg(before), "-bsf:v", "noise=drop=eq(n\\,0)",
                                           name}));
        const std::optional<VideoProbe> probe = VideoTranscoder::probe(name);
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->decodes, decodes) << before;
    }
}

TEST_F(VideoFiles, AStreamWhoseHeaderGivesASideOfZeroIsNotProbed)
{
    ASSERT_TRUE(CompressMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc=size=16x16", "-frames:v", "1", "-c:v", "rawvideo",
                                       "-pix_fmt", "bgr24", path("raw.avi")}));
    QFile raw(path("raw.avi"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray made = raw.readAll();
    const qsizetype header = made.indexOf("strh");
    const qsizetype format = made.indexOf("strf");
    ASSERT_GT(header, 0);
    ASSERT_GT(format, 0);
    const auto withSide = [](QByteArray bytes, qsizetype at, quint32 side) {
        qToLittleEndian(side, bytes.data() + at);
        return bytes;
    };
    // A codec nobody decodes, so no decoder fills the sizes in; rows from the top.
    QByteArray unknown = made;
    unknown.replace(header + 12, 4, "ZZZZ").replace(format + 24, 4, "ZZZZ");
    unknown = withSide(unknown, format + 16, 16);
    const struct {
        const char* name;
        QByteArray bytes;
        bool probed;
    } sides[] = {
        {"sides.avi", unknown, true},
        {"no width.avi", withSide(unknown, format + 12, 0), false},
        {"no height.avi", withSide(unknown, format + 16, 0), false},
    };
    for (const auto& side : sides) {
        QFile file(path(side.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(side.bytes);
        file.close();
        const std::optional<VideoProbe> probe = VideoTranscoder::probe(file.fileName());
        EXPECT_EQ(probe.has_value(), side.probed) << side.name;
        if (probe) {
            EXPECT_FALSE(probe->decodes) << "no decoder";
        }
    }
}

TEST_F(VideoFiles, AMovieThatIsReallyAPlaylistOrAScriptOpensNothing)
{
    const QString passwords = "/etc/passwd";
    const struct {
        const char* name;
        QByteArray text;
    } disguised[] = {
        {"playlist.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile://" + passwords.toUtf8() + "\n#EXT-X-ENDLIST\n"},
        {"concat.mov", "ffconcat version 1.0\nfile '" + passwords.toUtf8() + "'\n"},
        {"list.mkv", "#EXTM3U\nhttp://127.0.0.1:9/clip.mp4\n"},
    };
    for (const auto& d : disguised) {
        QFile file(path(d.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(d.text);
        file.close();
        EXPECT_FALSE(VideoTranscoder::probe(path(d.name))) << d.name;
        EXPECT_EQ(VideoExport::run(path(d.name), {"1280x720"}, ignoreProgress, never).error, CompressionError::noPreset());
    }
    EXPECT_TRUE(compressedFiles(m_folder.path()).isEmpty());
}
