#include "Features/ScreenText/ScreenTextReader.h"
#include "Features/ScreenText/ScrollingCapture.h"
#include "Platform/Capture/FfmpegScreenRecorder.h"
#include "Platform/Capture/LinuxCaptureBackends.h"
#include "Platform/Capture/TesseractTextRecogniser.h"
#include "Platform/Capture/X11AreaPicker.h"
#include "Platform/Capture/X11ScreenGrabber.h"
#include "Platform/Capture/ZbarCodeScanner.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbWindowPlace.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>

#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

using namespace Platform::Linux;

namespace {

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

    const QRect redPlace = xcbWindowPlace(desktop.connection(), desktop.root(), red);
    // Blue over red's top-left part, as a client asks the window manager.
    const uint32_t over[] = {uint32_t(redPlace.x() + 40), uint32_t(redPlace.y() + 30)};
    xcb_configure_window(desktop.connection(), blue, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, over);
    xcb_flush(desktop.connection());
    QRect bluePlace;
    ASSERT_TRUE(eventually([&] {
        bluePlace = xcbWindowPlace(desktop.connection(), desktop.root(), blue);
        return redPlace.intersects(bluePlace) && bluePlace.bottom() < redPlace.bottom();
    })) << "the window manager moves blue over red";
    // Below blue and its frame's bottom edge, once the server has painted
    // what blue's move laid bare.
    const QRect uncovered = redPlace.adjusted(0, bluePlace.bottom() - redPlace.top() + 20, 0, 0);
    Base::Result<QImage> area = grabber.grabArea(uncovered);
    EXPECT_TRUE(eventually([&] {
        area = grabber.grabArea(uncovered);
        return area && x11CaptureTestAllOf(*area, 0xff0000);
    }));
    ASSERT_TRUE(area) << area.error().toStdString();
    EXPECT_EQ(area->size(), uncovered.size());

    // Without a compositing manager, the window as it shows: blue on top.
    const xcb_window_t frame = x11CaptureTestTopLevel(desktop.connection(), desktop.root(), red);
    ASSERT_EQ(grabber.frameOf(frame)->size().width() >= redPlace.width(), true);
    Base::Result<QImage> shown = grabber.grabWindow(frame);
    ASSERT_TRUE(shown);
    const QPoint blueInFrame = bluePlace.center() - grabber.frameOf(frame)->topLeft();
    EXPECT_EQ(shown->pixel(blueInFrame) & 0xffffff, 0x0000ffu);

    if (!desktop.startCompositor())
        GTEST_SKIP() << "xcompmgr is not installed (scripts/setup installs it)";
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
    const Base::Result<QImage> grabbed = grabber.grabArea(xcbWindowPlace(desktop.connection(), desktop.root(), window));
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
    }));
    // The control shows before ffmpeg has opened the screen: the two seconds
    // count from the file's first bytes, which ffmpeg writes once the first
    // frame has reached the encoder.
    ASSERT_TRUE(eventually([&] { return QFileInfo(movie).size() > 0; }));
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

// A fixture client shows a tall page through a 200-pixel view and scrolls it
// 40 pixels at each wheel notch the test posts through XTest; the capture
// grabs a frame after each notch, and Done gives the page's own rows.
TEST(X11Capture, AScrolledPageStitchesIntoThePagesOwnRows)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    constexpr int width = 320;
    constexpr int view = 200;
    constexpr int step = 40;
    QImage page(width, 760, QImage::Format_RGB32);
    QRandomGenerator noise(2041);
    for (int y = 0; y < page.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xff000000u | (noise.generate() & 0xffffffu);
    }
    xcb_connection_t* connection = desktop.connection();
    const xcb_window_t window = desktop.addWindow("Long page", 0xffffff, true, width, view);
    const uint32_t events[] = {XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, events);
    int offset = 0;
    const auto draw = [&] { x11CaptureTestShow(connection, window, page.copy(0, offset, width, view)); };
    // The fixture's event handling: an exposure draws again, a wheel notch
    // down scrolls; whether a notch came.
    const auto handleEvents = [&] {
        bool scrolled = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const uint8_t kind = event->response_type & 0x7f;
            if (kind == XCB_BUTTON_PRESS && reinterpret_cast<xcb_button_press_event_t*>(event)->detail == 5) {
                offset = std::min(offset + step, int(page.height()) - view);
                scrolled = true;
                draw();
            } else if (kind == XCB_EXPOSE) {
                draw();
            }
            std::free(event);
        }
        return scrolled;
    };
    draw();
    const QRect place = xcbWindowPlace(connection, desktop.root(), window);
    X11WindowSystem windows(desktop.name());
    X11ScreenGrabber grabber(desktop.name(), true, windows);
    // The page's first view on the screen, exposures drawn again meanwhile.
    const QImage firstView = page.copy(0, 0, width, view);
    ASSERT_TRUE(eventually([&] {
        handleEvents();
        const Base::Result<QImage> shown = grabber.grabArea(place);
        return shown && shown->convertToFormat(QImage::Format_RGB32) == firstView;
    }));

    // One notch down; the fixture scrolls when its press arrives.
    const auto scroll = [&] {
        xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, desktop.root(), int16_t(place.center().x()),
                            int16_t(place.center().y()), 0);
        xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 5, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 5, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
        return eventually(handleEvents);
    };

    std::optional<QImage> written;
    QStringList routed;
    Features::ScreenText::ScrollingCapture::Hooks hooks;
    hooks.ensurePermission = [] { return true; };
    hooks.pickArea = [place]() -> Base::Result<std::optional<QRect>> { return std::optional(place); };
    hooks.scaleOf = [](const QRect&) { return 1.0; };
    hooks.grab = [&grabber](const QRect& area) { return grabber.grabArea(area); };
    hooks.write = [&written](const QImage& image) -> std::optional<QString> {
        written = image;
        return QStringLiteral("scrolling-A.png");
    };
    hooks.route = [&routed](const QString& path) { routed.append(path); };
    Features::ScreenText::ScrollingCapture capture(hooks);
    capture.setAutomatic(false);
    capture.begin();
    ASSERT_TRUE(eventually([&] { return capture.isActive() && !capture.isInFlight() && capture.frames() == 1; }, 5000));
    while (offset + view < page.height()) {
        ASSERT_TRUE(scroll()) << "the fixture saw no wheel notch";
        const qint64 before = capture.frames();
        capture.captureFrame();
        ASSERT_TRUE(eventually([&] { return !capture.isInFlight(); }));
        ASSERT_EQ(capture.frames(), before + 1) << (capture.status() ? capture.status()->toStdString() : std::string());
    }
    EXPECT_EQ(capture.heightInPoints(), page.height());
    capture.finish();
    ASSERT_TRUE(written);
    EXPECT_EQ(routed, QStringList{"scrolling-A.png"});
    ASSERT_EQ(written->size(), page.size());
    const QImage stitched = written->convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < page.height(); ++y)
        ASSERT_EQ(std::memcmp(stitched.constScanLine(y), page.constScanLine(y), size_t(width) * 4), 0) << "row " << y;
}
