#include "App/Composition.h"
#include "Base/Files/ApplicationSupport.h"
#include "Features/Scratchpad/UI/ScratchpadView.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/TemporaryHome.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XTestKeyboard.h"
#include "Support/XcbAtom.h"
#include "Support/XcbWindowPlace.h"
#include "Support/XcbWindowWords.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const char* const scratchpadDesktopVariable = "TESSARY_SCRATCHPAD_DESKTOP_DISPLAY";

template <typename T> using ScratchpadReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_window_t scratchpadRoot(xcb_connection_t* connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

bool scratchpadViewable(xcb_connection_t* connection, xcb_window_t window)
{
    ScratchpadReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// What keeps the window from being mapped, on top of the stacking and
// holding the keyboard; empty when it is.
std::string notInFront(xcb_connection_t* connection, xcb_window_t window)
{
    if (!scratchpadViewable(connection, window))
        return "not mapped";
    if (xcbTopWindowBesideDocks(connection) != window)
        return "not on top";
    ScratchpadReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
                                                       &std::free);
    if (!focus || focus->focus != window)
        return "without the keyboard";
    return {};
}

// The close button at the right end of the title bar the window manager put
// around `window`, clicked.
void clickCloseButton(xcb_connection_t* connection, xcb_window_t window)
{
    const QList<uint32_t> extents = xcbWindowWords(connection, window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    ASSERT_EQ(extents.size(), 4) << "framed";
    const QRect client = xcbWindowPlace(connection, scratchpadRoot(connection), window);
    const int title = int(extents[2]);
    const QPoint at(client.right() + int(extents[1]) - title / 2 - 2, client.top() - title / 2);
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, scratchpadRoot(connection), int16_t(at.x()),
                        int16_t(at.y()), 0);
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
}

void openOnADesktop(WindowManagedDisplay::Manager manager, bool withTray)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "This is the display's own process.";
    for (const char* program : {"wmctrl", "trayer"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            GTEST_SKIP() << program << " is not installed (scripts/setup installs it)";
    }
    WindowManagedDisplay desktop({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24")}, manager);
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    QProcess tray;
    if (withTray) {
        tray.setProcessEnvironment(desktop.environment());
        tray.start(QStringLiteral("trayer"), {});
        ASSERT_TRUE(tray.waitForStarted(eventuallyTimeoutMs));
    }
    desktop.addWindow("Another program", 0x336699, true, 900, 600);
    DisplayProcess::runOn(desktop.name(), desktop.environment(),
                          QStringLiteral("ScratchpadOnADesktopChild.ComesBackInFrontAndTakesTheKeys"),
                          scratchpadDesktopVariable);
    if (withTray) {
        tray.kill();
        tray.waitForFinished(3000);
    }
}

} // namespace

TEST(ScratchpadOnADesktop, UnderOpenbox)
{
    openOnADesktop(WindowManagedDisplay::Manager::openbox, false);
}

TEST(ScratchpadOnADesktop, UnderOpenboxWithATray)
{
    openOnADesktop(WindowManagedDisplay::Manager::openbox, true);
}

TEST(ScratchpadOnADesktop, UnderXfwm4)
{
    openOnADesktop(WindowManagedDisplay::Manager::xfwm4, false);
}

TEST(ScratchpadOnADesktop, UnderXfwm4WithATray)
{
    openOnADesktop(WindowManagedDisplay::Manager::xfwm4, true);
}

// Opened from the palette and from the hub's tile, closed by its title bar's
// button and by a pager's request, the window each time comes back mapped,
// raised and focused, and the words typed at once reach the notes' file.
TEST(ScratchpadOnADesktopChild, ComesBackInFrontAndTakesTheKeys)
{
    if (!DisplayProcess::isTheCopy(scratchpadDesktopVariable))
        GTEST_SKIP() << "Runs only in the X11 process the tests above start.";
    TemporaryHome home;
    // Our windows as the display sees them.
    Platform::Linux::X11OwnWindows ownWindows;
    Platform::Fake::FakeBackends fakes;
    fakes.desktop().lendOwnWindows(ownWindows);
    App::Composition composition(fakes);
    const Shell::Contributions& contributions = composition.contributions();
    ASSERT_TRUE(contributions.paletteOpener().open);
    const Shell::Contributions::HubPlace* tile = contributions.hubPlace(QStringLiteral("tool.scratchpad"));
    ASSERT_TRUE(tile);
    const QByteArray display = qgetenv(scratchpadDesktopVariable);
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    XTestKeyboard keyboard(display);
    const auto scratchpad = [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* view = qobject_cast<Features::Scratchpad::ScratchpadView*>(window))
                return view;
        }
        return static_cast<Features::Scratchpad::ScratchpadView*>(nullptr);
    };
    const auto stored = [] {
        QFile file(Base::ApplicationSupport::directory() + QStringLiteral("/scratchpad.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    struct Way {
        const char* name;
        std::function<void()> open;
    };
    const Way ins[] = {
        {"the palette", [&] {
             contributions.paletteOpener().open(std::nullopt);
             ASSERT_TRUE(eventually([&] { return keyboard.focusedTitle() == "Command Palette"; }))
                 << "the palette took the keys, not " << keyboard.focusedTitle().constData();
             keyboard.typeEach({XK_o, XK_p, XK_e, XK_n, XK_space, XK_s, XK_c, XK_r, XK_a, XK_t, XK_c, XK_h, XK_p, XK_a, XK_d});
             keyboard.typeEach({XK_Return});
         }},
        {"the hub's tile", [&] { tile->open(); }},
    };
    const Way outs[] = {
        {"its close button", [&] { clickCloseButton(connection, xcb_window_t(scratchpad()->winId())); }},
        {"a pager's close", [&] {
             QProcess wmctrl;
             wmctrl.start(QStringLiteral("wmctrl"), {QStringLiteral("-c"), QStringLiteral("Scratchpad")});
             ASSERT_TRUE(wmctrl.waitForFinished(eventuallyTimeoutMs));
         }},
    };
    const xcb_keysym_t letters[] = {XK_a, XK_b, XK_c, XK_d};
    int typed = 0;
    for (const Way& out : outs) {
        for (const Way& in : ins) {
            const std::string where = std::string("opened by ") + in.name + ", closed by " + out.name;
            in.open();
            ASSERT_TRUE(eventually([&] { return scratchpad() != nullptr; })) << where;
            const xcb_window_t window = xcb_window_t(scratchpad()->winId());
            std::string problem;
            ASSERT_TRUE(eventually([&] { return (problem = notInFront(connection, window)).empty(); })) << where << ": " << problem;
            // Typed at once: a note of one more letter each time.
            keyboard.typeEach({letters[typed++ % 4]});
            keyboard.typeEach({XK_space});
            out.open();
            ASSERT_TRUE(eventually([&] { return !scratchpadViewable(connection, window); })) << where << ": closed";
            EXPECT_EQ(stored().count(' '), typed) << where << ": " << stored().constData();
        }
    }
    xcb_disconnect(connection);
}
