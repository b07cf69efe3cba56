#include "Features/ScreenText/UI/PinnedImages.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"

#include "Support/DesktopCopy.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/OnADesktop.h"
#include "Support/XcbWindowPlace.h"
#include "Support/XcbAtom.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace Features::ScreenText;

namespace {

// Names the file whose appearance ends the copy that shows the pin.
constexpr const char* pinnedDesktopStopVariable = "TESSARY_PIN_DESKTOP_STOP";

bool pinnedDesktopIsViewable(xcb_connection_t* connection, xcb_window_t window)
{
    auto* attributes = xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return viewable;
}

// Whether the active window stays `window` for half a second.
bool pinnedDesktopStaysActive(WindowManagedDisplay& desktop, xcb_window_t window)
{
    for (int look = 0; look < 10; ++look) {
        if (desktop.activeWindow() != window)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

// The pin itself, shown by a copy of the test program on the desktop the
// test below starts (the test program draws offscreen).
TEST(PinnedImagesOnADesktopChild, ThePinOfTheCopy)
{
    const QString stop = DesktopCopy::valueInCopy(pinnedDesktopStopVariable);
    if (stop.isEmpty())
        GTEST_SKIP() << "Runs in the copy that the desktop test starts.";
    FileTree files;
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 170));
    ASSERT_TRUE(picture.save(files.filePath("capture-A.png")));
    Platform::Linux::X11OwnWindows windowManager;
    PinnedImages pins(windowManager, {});
    PinnedImageWindow* pin = pins.pin(files.filePath("capture-A.png"));
    ASSERT_NE(pin, nullptr);
    ASSERT_TRUE(eventually([&] { return pin->isVisible(); }));
    std::printf("PIN %llu\n", static_cast<unsigned long long>(pin->winId()));
    std::fflush(stdout);
    ASSERT_TRUE(eventually([&] { return QFile::exists(stop); }, 50000));
    EXPECT_EQ(pins.pins().size(), 1);
}

using PinnedImagesOnADesktop = OnADesktop;

// Under a window manager: the pin shows without taking the front, a click
// on it leaves the front window active, and a resize the window manager
// makes keeps the picture's proportions.
TEST_F(PinnedImagesOnADesktop, APinNeverTakesTheFrontAndKeepsItsRatioWhenResized)
{
    xcb_connection_t* connection = desktop().connection();
    const xcb_window_t front = desktop().addWindow("Front", 0x336699);
    ASSERT_TRUE(eventually([&] { return desktop().activeWindow() == front; }));

    FileTree files;
    DesktopCopy copy(desktop(), QStringLiteral("PinnedImagesOnADesktopChild.ThePinOfTheCopy"), pinnedDesktopStopVariable, files.filePath("stop"));
    const QString& output = copy.output();
    const QRegularExpressionMatch shownPin = copy.printed(QStringLiteral("PIN (\\d+)"), 30000);
    ASSERT_TRUE(shownPin.hasMatch()) << qPrintable(output);
    const auto pin = xcb_window_t(shownPin.captured(1).toULongLong());
    ASSERT_TRUE(eventually([&] { return pinnedDesktopIsViewable(connection, pin); }));
    const QRect shown = xcbWindowPlace(connection, desktop().root(), pin);
    EXPECT_EQ(shown.size(), QSize(300, 150));
    EXPECT_TRUE(pinnedDesktopStaysActive(desktop(), front)) << "showing the pin took the front";

    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, desktop().root(), int16_t(shown.center().x()),
                        int16_t(shown.center().y()), 0);
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
    QThread::msleep(200);
    EXPECT_TRUE(pinnedDesktopStaysActive(desktop(), front)) << "a click on the pin took the front";

    // As a pager or a keyboard resize asks: 500 × 500 for a 2:1 picture.
    xcb_client_message_event_t resize{};
    resize.response_type = XCB_CLIENT_MESSAGE;
    resize.format = 32;
    resize.window = pin;
    resize.type = internedAtom(connection, "_NET_MOVERESIZE_WINDOW");
    resize.data.data32[0] = (1u << 10) | (1u << 11) | (2u << 12); // width, height; from a pager
    resize.data.data32[3] = 500;
    resize.data.data32[4] = 500;
    xcb_send_event(connection, 0, desktop().root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&resize));
    xcb_flush(connection);
    QRect resized;
    const bool settled = eventually([&] {
        resized = xcbWindowPlace(connection, desktop().root(), pin);
        return resized.size() != shown.size() && resized.height() > 0
            && std::abs(double(resized.width()) / resized.height() - 2.0) < 0.02;
    }, 5000);
    EXPECT_TRUE(settled) << resized.width() << "×" << resized.height();
    EXPECT_GT(resized.width(), shown.width());

    QFile stop(files.filePath("stop"));
    ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    stop.close();
    EXPECT_TRUE(copy.passed(20000)) << qPrintable(output);
}
