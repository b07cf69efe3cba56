#include "Features/ColorPicker/UI/ColourLoupe.h"
#include "Platform/Capture/X11ScreenGrabber.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"

#include "Support/DesktopCopy.h"
#include "Support/Eventually.h"
#include "Support/OnADesktop.h"
#include "Support/XcbWindowPlace.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cstdio>

using Features::ColorPicker::ColourLoupe;

namespace {

constexpr const char* colourPickCopyVariable = "TESSARY_COLOUR_PICK_COPY";

// Whether another client can take the pointer now: no grab is left behind.
bool colourPickPointerIsFree(xcb_connection_t* connection, xcb_window_t root)
{
    auto* reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    const bool free = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (free)
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return free;
}

} // namespace

// The loupe itself, run by a copy of the test program on the desktop the
// test below starts (the test program draws offscreen).
TEST(ColourPickOnADesktopChild, TheLoupeOfTheCopy)
{
    if (DesktopCopy::valueInCopy(colourPickCopyVariable).isEmpty())
        GTEST_SKIP() << "Runs in the copy that the desktop test starts.";
    const QByteArray display = qgetenv("DISPLAY");
    Platform::Linux::X11WindowSystem windows(display);
    Platform::Linux::X11ScreenGrabber grabber(display, true, windows);
    std::optional<std::optional<Core::PickedColor>> answer;
    auto* loupe = new ColourLoupe(grabber, [&](std::optional<Core::PickedColor> picked) { answer = picked; });
    loupe->start();
    ASSERT_TRUE(eventually([&] { return loupe->isVisible(); }));
    // The grabs are taken once the loupe is mapped.
    QThread::msleep(300);
    QCoreApplication::processEvents();
    std::printf("LOUPE READY\n");
    std::fflush(stdout);
    ASSERT_TRUE(eventually([&] { return answer.has_value(); }, 30000));
    ASSERT_TRUE(answer->has_value());
    std::printf("PICKED %s\n", qPrintable((*answer)->formatted(Core::PickedColor::Format::hex)));
    std::fflush(stdout);
}

using ColourPickOnADesktop = OnADesktop;

// An XTest click on a fixture window's pixel picks its colour, and the
// pointer is free again afterwards.
TEST_F(ColourPickOnADesktop, AClickPicksTheFixturePixelAndFreesThePointer)
{
    xcb_connection_t* connection = desktop().connection();
    const xcb_window_t swatch = desktop().addWindow("Swatch", 0x3c78b4, true, 240, 160);
    const QRect shown = xcbWindowPlace(connection, desktop().root(), swatch);
    ASSERT_FALSE(shown.isEmpty());
    // The pointer starts away from the swatch: the loupe must follow it there.
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, desktop().root(), 2, 2, 0);
    xcb_flush(connection);

    DesktopCopy copy(desktop(), QStringLiteral("ColourPickOnADesktopChild.TheLoupeOfTheCopy"), colourPickCopyVariable, QStringLiteral("1"));
    const QString& output = copy.output();
    ASSERT_TRUE(copy.printed(QStringLiteral("LOUPE READY"), 30000).hasMatch()) << qPrintable(output);
    EXPECT_FALSE(colourPickPointerIsFree(connection, desktop().root())) << "the loupe holds the pointer";

    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, desktop().root(), int16_t(shown.center().x()),
                        int16_t(shown.center().y()), 0);
    xcb_flush(connection);
    QThread::msleep(200);
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
    EXPECT_TRUE(copy.passed(30000)) << qPrintable(output);
    EXPECT_TRUE(output.contains(QLatin1String("PICKED #3C78B4"))) << qPrintable(output);
    EXPECT_TRUE(colourPickPointerIsFree(connection, desktop().root()));
}
