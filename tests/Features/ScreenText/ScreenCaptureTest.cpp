#include "Features/ScreenText/ScreenCapture.h"

#include "Features/ScreenText/ScreenTextReader.h"
#include "Platform/Capture/Fake/FakeCaptureBackends.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Support/FileTree.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Features::ScreenText;
using Platform::Fake::FakeCaptureBackends;

namespace {

// A screen of two displays side by side, each a colour of its own.
struct ScreenCaptureRig {
    ScreenCaptureRig()
    {
        QImage picture(400, 100, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 100; ++y)
            for (int x = 200; x < 400; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        platform.screenGrabber().picture = picture;
        platform.screenGrabber().screenList = {QRect(0, 0, 200, 100), QRect(200, 0, 200, 100)};
    }

    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }

    FakeCaptureBackends platform;
    FileTree folder;
    ScreenTextReader reader{platform.textRecogniser(), platform.codeScanner(), [](std::chrono::milliseconds) {}};
    ScreenCapture capture{platform, reader, [this] { return folder.path(); }};
};

QByteArray screenCaptureTestPng(QColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(ScreenCapture, TheScreenModeTakesTheIndexedDisplayOrElseThePrimary)
{
    const std::pair<std::optional<int>, QRgb> cases[] = {
        {0, qRgb(255, 0, 0)}, {1, qRgb(0, 0, 255)}, {std::nullopt, qRgb(255, 0, 0)}, {5, qRgb(255, 0, 0)}};
    for (const auto& [index, colour] : cases) {
        ScreenCaptureRig rig;
        const CaptureResult result = rig.capture.capture(CaptureMode::screen, index);
        ASSERT_EQ(result.kind, CaptureResult::Kind::captured);
        EXPECT_TRUE(QFileInfo(result.text).fileName().startsWith("capture-"));
        const QImage written(result.text);
        EXPECT_EQ(written.size(), QSize(200, 100));
        EXPECT_EQ(written.pixel(10, 10), colour) << index.value_or(-1);
        EXPECT_TRUE(rig.platform.areaPicker().starts.isEmpty());
    }
}

TEST(ScreenCapture, APickThatIsCancelledOrRefusedWritesNothing)
{
    ScreenCaptureRig rig;
    EXPECT_EQ(rig.capture.capture(CaptureMode::area, std::nullopt), CaptureResult::cancelled());
    rig.platform.areaPicker().failure = ScreenCapture::noSessionSentence;
    EXPECT_EQ(rig.capture.capture(CaptureMode::window, std::nullopt), CaptureResult::failed(ScreenCapture::noSessionSentence));
    rig.platform.screenGrabber().screenList.clear();
    EXPECT_EQ(rig.capture.capture(CaptureMode::screen, 0), CaptureResult::failed(ScreenCapture::noSessionSentence));
    EXPECT_TRUE(rig.files().isEmpty());
}

TEST(ScreenCapture, APickedAreaOrWindowIsWhatIsGrabbed)
{
    ScreenCaptureRig rig;
    rig.platform.areaPicker().answer = Platform::PickedArea{QRect(190, 10, 20, 5), std::nullopt};
    const CaptureResult area = rig.capture.capture(CaptureMode::area, std::nullopt);
    ASSERT_EQ(area.kind, CaptureResult::Kind::captured);
    const QImage picked(area.text);
    EXPECT_EQ(picked.size(), QSize(20, 5));
    EXPECT_EQ(picked.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picked.pixel(19, 0), qRgb(0, 0, 255));

    rig.platform.areaPicker().answer = Platform::PickedArea{QRect(0, 0, 50, 50), 77};
    rig.platform.screenGrabber().windowFrame = QRect(250, 0, 30, 30);
    const CaptureResult window = rig.capture.capture(CaptureMode::window, std::nullopt);
    ASSERT_EQ(window.kind, CaptureResult::Kind::captured);
    EXPECT_EQ(rig.platform.screenGrabber().grabbedWindows, QList<quint64>({77}));
    EXPECT_EQ(QImage(window.text).size(), QSize(30, 30));
}

TEST(ScreenCapture, ARecordingCountsByItsFileFirstThenByItsStatus)
{
    const struct {
        bool writes;
        int status;
        CaptureResult::Kind kind;
    } cases[] = {
        {true, 0, CaptureResult::Kind::captured},
        {true, 255, CaptureResult::Kind::captured},
        {false, 1, CaptureResult::Kind::failed},
        {false, 0, CaptureResult::Kind::cancelled},
    };
    for (const auto& c : cases) {
        ScreenCaptureRig rig;
        rig.platform.areaPicker().answer = Platform::PickedArea{QRect(0, 0, 100, 50), std::nullopt};
        rig.platform.screenRecorder().writes = c.writes;
        rig.platform.screenRecorder().status = c.status;
        const CaptureResult result = rig.capture.record();
        EXPECT_EQ(result.kind, c.kind) << c.status;
        if (c.kind == CaptureResult::Kind::captured) {
            EXPECT_TRUE(QFileInfo(result.text).fileName().startsWith("recording-") && result.text.endsWith(".mov"));
        }
    }
    ScreenCaptureRig missing;
    missing.platform.areaPicker().answer = Platform::PickedArea{QRect(0, 0, 100, 50), std::nullopt};
    missing.platform.screenRecorder().failure = "no ffmpeg";
    EXPECT_EQ(missing.capture.record(), CaptureResult::failed("The screen capture tool could not be run."));
}

TEST(ScreenCapture, ReadingAFileThatIsNoPictureFails)
{
    ScreenCaptureRig rig;
    rig.folder.write("notes.png", "not a picture");
    EXPECT_EQ(rig.capture.text(rig.folder.filePath("notes.png")).error(), ScreenCapture::unreadableSentence);
    EXPECT_EQ(rig.capture.codes(rig.folder.filePath("missing.png")).error(), ScreenCapture::unreadableSentence);
}

// The palette asks on the GUI thread: from what was offered, by name, with
// nothing read from the clipboard or the disk.
TEST(ScreenCapture, OffersAnImageWhereAnImageTypeOrACopiedPictureFileWasOffered)
{
    const struct {
        Platform::PasteboardOffer offer;
        bool image;
    } cases[] = {
        {{{"image/png", "text/plain"}, {}, QStringLiteral("caption")}, true},
        {{{"text/uri-list"}, {"/nowhere/holiday.JPG"}, std::nullopt}, true},
        {{{"text/uri-list"}, {"/nowhere/notes.txt", "/nowhere/archive.zip"}, std::nullopt}, false},
        {{{"text/plain"}, {}, QStringLiteral("/nowhere/holiday.png")}, false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenCapture::offersImage(c.offer), c.image) << c.offer.types.join(u' ').toStdString();
}

TEST(ScreenCapture, TheClipboardsImageFileComesFirstThenItsImageData)
{
    ScreenCaptureRig rig;
    FileTree copied;
    copied.write("photo.png", screenCaptureTestPng(Qt::green));
    copied.write("notes.txt", "text");
    Platform::Fake::FakePasteboard pasteboard;
    pasteboard.setUrls({QUrl::fromLocalFile(copied.filePath("photo.png"))});
    pasteboard.setData("image/png", screenCaptureTestPng(Qt::red));
    EXPECT_EQ(rig.capture.imageOnPasteboard(pasteboard), copied.filePath("photo.png"));
    EXPECT_TRUE(rig.files().isEmpty());

    pasteboard.clear();
    pasteboard.setUrls({QUrl::fromLocalFile(copied.filePath("notes.txt"))});
    EXPECT_FALSE(rig.capture.imageOnPasteboard(pasteboard));

    pasteboard.clear();
    pasteboard.setData("image/png", screenCaptureTestPng(Qt::red));
    const std::optional<QString> written = rig.capture.imageOnPasteboard(pasteboard);
    ASSERT_TRUE(written);
    EXPECT_TRUE(QFileInfo(*written).fileName().startsWith("clipboard-"));
    EXPECT_EQ(QImage(*written).pixel(0, 0), qRgb(255, 0, 0));
}
