#include "Features/ScreenText/ScreenTextReader.h"
#include "Platform/Capture/FfmpegScreenRecorder.h"
#include "Platform/Capture/LinuxCaptureBackends.h"
#include "Platform/Capture/TesseractTextRecogniser.h"
#include "Platform/Capture/X11AreaPicker.h"
#include "Platform/Capture/X11ScreenGrabber.h"
#include "Platform/Capture/ZbarCodeScanner.h"
#include "Platform/Desktop/X11WindowSystem.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/WindowManagedDisplay.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace Platform::Linux;

namespace {

// Where the client window shows on the root, and its managed frame.
QRect x11CaptureTestPlace(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window)
{
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    auto* origin = xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    const QRect place(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(origin);
    return place;
}

xcb_window_t x11CaptureTestTopLevel(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window)
{
    for (;;) {
        auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root)
            return window;
        window = parent;
    }
}

// Draws `picture` into the window, as a program would show it.
void x11CaptureTestShow(xcb_connection_t* connection, xcb_window_t window, const QImage& picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, window, 0, nullptr);
    for (int row = 0; row < pixels.height(); ++row)
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, context, uint16_t(pixels.width()), 1, 0, int16_t(row), 0,
                      24, uint32_t(pixels.bytesPerLine()), pixels.constScanLine(row));
    xcb_free_gc(connection, context);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool x11CaptureTestAllOf(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != (colour & 0xffffff))
                return false;
    return true;
}

} // namespace

TEST(X11Capture, AreasAndCoveredWindowsMatchWhatIsShownPixelForPixel)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const xcb_window_t red = desktop.addWindow("Red", 0xff0000, true, 300, 200);
    const xcb_window_t blue = desktop.addWindow("Blue", 0x0000ff, true, 120, 80);
    X11WindowSystem windows(desktop.name());
    X11ScreenGrabber grabber(desktop.name(), true, windows);

    const QRect redPlace = x11CaptureTestPlace(desktop.connection(), desktop.root(), red);
    // Blue over red's top-left part, as a client asks the window manager.
    const uint32_t over[] = {uint32_t(redPlace.x() + 40), uint32_t(redPlace.y() + 30)};
    xcb_configure_window(desktop.connection(), blue, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, over);
    xcb_flush(desktop.connection());
    QRect bluePlace;
    ASSERT_TRUE(eventually([&] {
        bluePlace = x11CaptureTestPlace(desktop.connection(), desktop.root(), blue);
        return redPlace.intersects(bluePlace) && bluePlace.bottom() < redPlace.bottom();
    }, 5000)) << "the window manager moves blue over red";
    QThread::msleep(200);
    // Below blue and its frame's bottom edge.
    const QRect uncovered = redPlace.adjusted(0, bluePlace.bottom() - redPlace.top() + 20, 0, 0);
    Base::Result<QImage> area = grabber.grabArea(uncovered);
    ASSERT_TRUE(area) << area.error().toStdString();
    EXPECT_EQ(area->size(), uncovered.size());
    EXPECT_TRUE(x11CaptureTestAllOf(*area, 0xff0000));

    // Without a compositing manager, the window as it shows: blue on top.
    const xcb_window_t frame = x11CaptureTestTopLevel(desktop.connection(), desktop.root(), red);
    ASSERT_EQ(grabber.frameOf(frame)->size().width() >= redPlace.width(), true);
    Base::Result<QImage> shown = grabber.grabWindow(frame);
    ASSERT_TRUE(shown);
    const QPoint blueInFrame = bluePlace.center() - grabber.frameOf(frame)->topLeft();
    EXPECT_EQ(shown->pixel(blueInFrame) & 0xffffff, 0x0000ffu);

    if (!desktop.startCompositor())
        GTEST_SKIP() << "xcompmgr could not start (scripts/setup installs it)";
    // With one, the covered window whole.
    QImage whole;
    ASSERT_TRUE(eventually([&] {
        const Base::Result<QImage> grabbed = grabber.grabWindow(frame);
        whole = grabbed ? *grabbed : QImage();
        return !whole.isNull() && (whole.pixel(blueInFrame) & 0xffffff) == 0xff0000u;
    }, 5000));
    EXPECT_EQ(whole.size(), grabber.frameOf(frame)->size());
}

TEST(X11Capture, TextAndACodeShownInAWindowReadBackExactly)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    if (QStandardPaths::findExecutable("qrencode").isEmpty())
        GTEST_SKIP() << "qrencode is not installed (scripts/setup installs it)";
    const xcb_window_t window = desktop.addWindow("Page", 0xffffff, true, 600, 260);
    QImage page(600, 260, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(18);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(12, 40), QStringLiteral("Invoice 2041 due on Friday"));
        painter.drawText(QPoint(12, 80), QStringLiteral("Total amount 318 euros"));
    }
    FileTree files;
    ASSERT_EQ(QProcess::execute("qrencode", {"-o", files.filePath("code.png"), "-s", "4", "https://example.org/pay?id=2041"}), 0);
    const QImage code(files.filePath("code.png"));
    ASSERT_FALSE(code.isNull());
    {
        QPainter painter(&page);
        painter.drawImage(QPoint(600 - code.width() - 10, 260 - code.height() - 10), code);
    }
    x11CaptureTestShow(desktop.connection(), window, page);
    X11WindowSystem windows(desktop.name());
    X11ScreenGrabber grabber(desktop.name(), true, windows);
    const Base::Result<QImage> grabbed = grabber.grabArea(x11CaptureTestPlace(desktop.connection(), desktop.root(), window));
    ASSERT_TRUE(grabbed);
    ASSERT_EQ(grabbed->pixel(300, 130) & 0xffffff, page.pixel(300, 130) & 0xffffff);

    TesseractTextRecogniser text;
    ZbarCodeScanner codes;
    Features::ScreenText::ScreenTextReader reader(text, codes);
    const QImage textPart = grabbed->copy(0, 0, 600 - code.width() - 20, 120);
    const Base::Result<std::optional<QString>> read = reader.recogniseText(textPart);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->value_or(QString()), "Invoice 2041 due on Friday\nTotal amount 318 euros");
    const Base::Result<QStringList> payloads = reader.recogniseCodes(*grabbed);
    ASSERT_TRUE(payloads);
    EXPECT_EQ(*payloads, QStringList({"https://example.org/pay?id=2041"}));
}

TEST(X11Capture, ARecordingStoppedAfterTwoSecondsPlays)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    if (ffprobe.isEmpty() || !QFile::exists("/usr/bin/ffmpeg"))
        GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
    desktop.addWindow("Moving", 0x00ff00);
    FileTree files;
    const QString movie = files.filePath("recording-A.mov");
    FfmpegScreenRecorder recorder(desktop.name(), [] { return QStringLiteral("/usr/bin/ffmpeg"); });
    std::optional<Base::Result<int>> status;
    std::thread recording([&] { status = recorder.record(QRect(0, 0, 321, 241), movie); });
    QWidget* control = nullptr;
    ASSERT_TRUE(eventually([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "recordingStopControl" && widget->isVisible())
                control = widget;
        return control != nullptr;
    }, 5000));
    QThread::msleep(2000);
    control->findChild<QPushButton*>()->click();
    ASSERT_TRUE(eventually([&] { return status.has_value(); }, 15000));
    recording.join();
    ASSERT_TRUE(*status);
    EXPECT_EQ(**status, 0);

    QProcess probe;
    probe.start(ffprobe, {"-v", "error", "-show_entries", "format=duration:stream=width,height,codec_name", "-of",
                          "default=noprint_wrappers=1", movie});
    ASSERT_TRUE(probe.waitForFinished(15000));
    const QString facts = QString::fromUtf8(probe.readAllStandardOutput());
    EXPECT_TRUE(facts.contains("codec_name=h264")) << facts.toStdString();
    EXPECT_TRUE(facts.contains("width=320") && facts.contains("height=240")) << facts.toStdString();
    const double seconds = facts.section("duration=", 1).section('\n', 0, 0).toDouble();
    EXPECT_GT(seconds, 1.2);
    EXPECT_LT(seconds, 6.0);
}

TEST(X11Capture, WithoutAnX11SessionEveryCaptureSaysSo)
{
    const QString sentence = "This session does not let Tessary capture the screen; log in to an X11 session.";
    EXPECT_FALSE(LinuxCaptureBackends::isX11Session()) << "the tests draw offscreen";
    X11AreaPicker picker(false, [] { return std::nullopt; }, [](quint64) { return std::nullopt; });
    EXPECT_EQ(picker.pick(Platform::AreaPicker::Start::area).error(), sentence);
    X11WindowSystem windows{QByteArray()};
    X11ScreenGrabber grabber(QByteArray(), false, windows);
    EXPECT_EQ(grabber.grabArea(QRect(0, 0, 10, 10)).error(), sentence);
    EXPECT_TRUE(grabber.screens().isEmpty());
}
