#include "App/Composition.h"
#include "App/FeatureModules.h"
#include "Features/Hub/UI/HubController.h"
#include "Features/Hub/UI/HubFeature.h"
#include "Features/NotchHub/UI/NotchHubPanel.h"
#include "Features/ScreenText/UI/AnnotationWindowController.h"
#include "Features/ScreenText/UI/ScreenTextFeature.h"
#include "Platform/Desktop/TrayStatusItem.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/DisplayProcess.h"
#include "Support/DrawnColours.h"
#include "Support/Eventually.h"
#include "Support/ShownOnScreen.h"
#include "Support/ShownPicture.h"
#include "Support/TemporaryHome.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XcbAtom.h"
#include "Support/XcbWindowWords.h"
#include "UI/Kit/KeyablePanel.h"
#include "UI/Kit/NonActivatingPanel.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Overlays/HUD.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Settings/SettingsWindowController.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

const char* const ownWindowsVariable = "TESSARY_OWN_WINDOWS_DISPLAY";

bool ownWindowViewable(xcb_connection_t* connection, xcb_window_t window)
{
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

QWidget* topLevelTitled(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == title)
            return window;
    }
    return nullptr;
}

// Whether a system tray holds the screen's tray selection.
bool trayIsUp(xcb_connection_t* connection)
{
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection,
                                      xcb_get_selection_owner(connection, internedAtom(connection, "_NET_SYSTEM_TRAY_S0")),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
}

void runOnOpenbox(const QStringList& screen, const QString& child, const QStringList& trayArguments = {})
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "This is the display's own process.";
    if (!trayArguments.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
        GTEST_SKIP() << "trayer is not installed (scripts/setup installs it)";
    WindowManagedDisplay desktop(screen);
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    QProcess tray;
    if (!trayArguments.isEmpty()) {
        tray.setProcessEnvironment(desktop.environment());
        tray.start(QStringLiteral("trayer"), trayArguments);
        ASSERT_TRUE(tray.waitForStarted(eventuallyTimeoutMs));
        ASSERT_TRUE(eventually([&] { return trayIsUp(desktop.connection()); })) << "the tray takes the tray selection";
        if (!trayArguments.contains(QStringLiteral("false"))) {
            ASSERT_TRUE(eventually([&] {
                return xcbWindowWords(desktop.connection(), desktop.root(), "_NET_WORKAREA", XCB_ATOM_CARDINAL).value(1) > 0;
            })) << "the tray's strut leaves a work area below it";
        }
    }
    DisplayProcess::runOn(desktop.name(), desktop.environment(), child, ownWindowsVariable);
    if (!trayArguments.isEmpty()) {
        tray.kill();
        tray.waitForFinished(3000);
    }
}

} // namespace

TEST(OwnWindowsOnADesktop, FloatingWindowsStayOutOfWindowListsAndSayWhatTheyAre)
{
    runOnOpenbox({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24")},
                 QStringLiteral("OwnWindowsOnADesktopChild.FloatingWindowsStayOutOfWindowLists"));
}

// A 28-high tray along the top of a 1280×720 screen leaves 692 rows: the
// window and its title bar fit in them.
TEST(OwnWindowsOnADesktop, TheMainWindowIsPlacedWholeAt1280x720)
{
    runOnOpenbox({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x720x24")},
                 QStringLiteral("OwnWindowsOnADesktopChild.TheMainWindowIsPlacedWhole"),
                 {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--height"), QStringLiteral("28"),
                  QStringLiteral("--SetPartialStrut"), QStringLiteral("true")});
}

// trayer as it comes, but along the top: a 28-high bar that reserves no
// strip, so the work area is the whole screen and each window of ours that
// places itself keeps clear of the tray icon itself.
TEST(OwnWindowsOnADesktop, OurWindowsKeepClearOfATrayWithoutAStrip)
{
    runOnOpenbox({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x720x24")},
                 QStringLiteral("OwnWindowsOnADesktopChild.OurWindowsKeepClearOfTheTrayIcon"),
                 {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--height"), QStringLiteral("28"),
                  QStringLiteral("--SetPartialStrut"), QStringLiteral("false")});
}

// Each floating window, at its first map and at the next, asks window lists
// and pagers to leave it out and names its kind.
TEST(OwnWindowsOnADesktopChild, FloatingWindowsStayOutOfWindowLists)
{
    if (!DisplayProcess::isTheCopy(ownWindowsVariable))
        GTEST_SKIP() << "Runs only in the X11 process the tests above start.";
    TemporaryHome home;
    // Our windows as the display sees them.
    Platform::Linux::X11OwnWindows ownWindows;
    Platform::Fake::FakeBackends fakes;
    fakes.desktop().lendOwnWindows(ownWindows);
    App::Composition composition(fakes);
    xcb_connection_t* connection = xcb_connect(qgetenv(ownWindowsVariable).constData(), nullptr);
    UI::MainPanelController& panel = composition.panel().controller();
    Features::Hub::HubFeature* hub = composition.modules().find<Features::Hub::HubFeature>();
    ASSERT_TRUE(hub);
    UI::NonActivatingPanel popup(ownWindows);
    popup.resize(200, 80);
    Features::NotchHub::NotchHubPanel pill(fakes.desktop().ownWindows(), false);

    struct OwnWindow {
        const char* name;
        const char* type;
        std::function<QWidget*()> show;
        std::function<void()> hide;
        // The panel shown again at once takes the late notice of its lost
        // focus for a click elsewhere; the palette and the hub show the same
        // kind of window twice.
        int showings = 2;
    };
    const OwnWindow windows[] = {
        {"the panel", "_NET_WM_WINDOW_TYPE_UTILITY",
         [&]() -> QWidget* {
             panel.show(QRect(600, 0, 24, 24), false);
             return panel.panel();
         },
         [&] { panel.hide(); }, 1},
        {"the palette", "_NET_WM_WINDOW_TYPE_UTILITY",
         [&] {
             composition.contributions().paletteOpener().open(std::nullopt);
             return topLevelTitled(QStringLiteral("Command Palette"));
         },
         [&] { topLevelTitled(QStringLiteral("Command Palette"))->hide(); }},
        {"the hub", "_NET_WM_WINDOW_TYPE_UTILITY",
         [&] {
             hub->controller().show();
             return topLevelTitled(QStringLiteral("Hub"));
         },
         [&] { topLevelTitled(QStringLiteral("Hub"))->hide(); }},
        {"the HUD", "_NET_WM_WINDOW_TYPE_NOTIFICATION",
         [&]() -> QWidget* {
             composition.hud().show(QStringLiteral("Copied"), QStringLiteral("doc.on.doc"), Qt::white);
             for (QWidget* window : QApplication::topLevelWidgets()) {
                 if (window->inherits("UI::HUDPanel") && window->isVisible())
                     return window;
             }
             return nullptr;
         },
         [] {
             for (QWidget* window : QApplication::topLevelWidgets()) {
                 if (window->inherits("UI::HUDPanel"))
                     window->hide();
             }
         }},
        {"a popup", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
         [&] {
             popup.show();
             return &popup;
         },
         [&] { popup.hide(); }},
        {"the pill", "_NET_WM_WINDOW_TYPE_DOCK",
         [&] {
             pill.show();
             return &pill;
         },
         [&] { pill.hide(); }},
    };
    const xcb_atom_t skipTaskbar = internedAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = internedAtom(connection, "_NET_WM_STATE_SKIP_PAGER");
    for (const OwnWindow& own : windows) {
        for (int showing = 0; showing < own.showings; ++showing) {
            const std::string where = std::string(own.name) + (showing ? ", shown again" : "");
            QWidget* window = own.show();
            ASSERT_TRUE(window) << where;
            const xcb_window_t id = xcb_window_t(window->winId());
            ASSERT_TRUE(eventually([&] { return ownWindowViewable(connection, id); })) << where << " visible " << window->isVisible();
            // Asked for again once mapped where the window manager dropped them.
            EXPECT_TRUE(eventually([&] {
                const QList<uint32_t> states = xcbWindowWords(connection, id, "_NET_WM_STATE", XCB_ATOM_ATOM);
                return states.contains(skipTaskbar) && states.contains(skipPager);
            })) << where;
            EXPECT_EQ(xcbWindowWords(connection, id, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM).value(0),
                      internedAtom(connection, own.type))
                << where << " is a " << own.type;
            own.hide();
            ASSERT_TRUE(eventually([&] { return !ownWindowViewable(connection, id); })) << where;
        }
        // Hidden and shown again at once: the window manager withdraws it,
        // dropping its states, after the new showing wrote them.
        if (own.showings < 2)
            continue;
        const std::string where = std::string(own.name) + ", hidden and shown again at once";
        QWidget* window = own.show();
        ASSERT_TRUE(window) << where;
        const xcb_window_t id = xcb_window_t(window->winId());
        ASSERT_TRUE(eventually([&] { return ownWindowViewable(connection, id); })) << where;
        own.hide();
        ASSERT_TRUE(own.show()) << where;
        ASSERT_TRUE(eventually([&] { return ownWindowViewable(connection, id); })) << where;
        EXPECT_TRUE(eventually([&] {
            const QList<uint32_t> states = xcbWindowWords(connection, id, "_NET_WM_STATE", XCB_ATOM_ATOM);
            return states.contains(skipTaskbar) && states.contains(skipPager);
        })) << where;
        own.hide();
        ASSERT_TRUE(eventually([&] { return !ownWindowViewable(connection, id); })) << where;
    }
    xcb_disconnect(connection);
}

TEST(OwnWindowsOnADesktopChild, TheMainWindowIsPlacedWhole)
{
    if (!DisplayProcess::isTheCopy(ownWindowsVariable))
        GTEST_SKIP() << "Runs only in the X11 process the tests above start.";
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(work, QRect(0, 28, 1280, 692));
    composition.mainWindow().show(std::nullopt);
    UI::MainWindow* window = composition.mainWindow().window();
    ASSERT_TRUE(window);
    QRect frame;
    EXPECT_TRUE(eventually([&] {
        frame = window->frameGeometry();
        return frame != window->geometry() && work.contains(frame);
    })) << "the frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "×" << frame.height()
        << " in the work area 28–720";
    EXPECT_EQ(window->width(), 1040);
}

TEST(OwnWindowsOnADesktopChild, OurWindowsKeepClearOfTheTrayIcon)
{
    if (!DisplayProcess::isTheCopy(ownWindowsVariable))
        GTEST_SKIP() << "Runs only in the X11 process the tests above start.";
    TemporaryHome home;
    // The tray icon where trayer docks it, as the status item reports it.
    Platform::Linux::TrayStatusItem trayIcon;
    trayIcon.setIcon(QIcon(QPixmap(24, 24)));
    trayIcon.show();
    QRect icon;
    ASSERT_TRUE(eventually([&] {
        icon = trayIcon.anchor();
        return icon.isValid() && !icon.isEmpty();
    })) << "trayer docks the icon";
    Platform::Fake::FakeBackends fakes;
    fakes.desktop().statusItem().anchorRect = icon;
    App::Composition composition(fakes);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), screen) << "no strip is reserved";
    // A capture as large as the screen, which Annotate opens as large as it may.
    const QString capture = QDir(home.path()).filePath(QStringLiteral("capture.png"));
    QImage picture(2560, 1440, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(capture));
    const auto atHub = [&composition](const char* place) {
        return [&composition, place] { composition.contributions().hubPlace(QString::fromLatin1(place))->open(); };
    };
    const auto titled = [](const char* title) { return [title] { return topLevelTitled(QString::fromUtf8(title)); }; };

    const struct {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> window;
    } windows[] = {
        {"the main window", [&] { composition.mainWindow().show(std::nullopt); },
         [&]() -> QWidget* { return composition.mainWindow().window(); }},
        {"Recent Notifications", atHub("tool.notifications"), titled("Recent Notifications")},
        {"the welcome", atHub("tool.welcome"), titled("Welcome to Tessary")},
        {"What's New", atHub("tool.whatsNew"), titled("What's New in Tessary")},
        {"Report a Problem", atHub("tool.report"), titled("Report a Problem")},
        {"Wallpapers", atHub("tool.wallpaper"), titled("Wallpapers")},
        {"the scratchpad", atHub("tool.scratchpad"), titled("Scratchpad")},
        {"Install from Disk Image", atHub("tool.diskImage"), titled("Install from Disk Image")},
        {"Annotate", [&] { composition.feature<Features::ScreenText::ScreenTextFeature>()->annotations()->open(capture); },
         titled("Annotate")},
        {"the settings window", [&] { composition.settingsWindow().show(); },
         [&]() -> QWidget* { return composition.settingsWindow().window(); }},
    };
    for (const auto& each : windows) {
        each.open();
        QWidget* window = nullptr;
        QRect frame;
        EXPECT_TRUE(eventually([&] {
            window = each.window();
            if (!window || !window->isVisible())
                return false;
            frame = window->frameGeometry();
            return frame != window->geometry() && screen.contains(frame) && frame.top() >= icon.bottom() + 1;
        })) << each.name << ": the frame at " << frame.x() << "," << frame.y() << " " << frame.width() << "×"
            << frame.height() << ", the tray icon at " << icon.x() << "," << icon.y() << " " << icon.width() << "×"
            << icon.height();
        if (!window)
            continue;
        // Kept for a look once drawn and still.
        QImage shown;
        EXPECT_TRUE(eventually([&] {
            const QImage before = shown;
            shown = ShownOnScreen::grab(screen);
            return coloursIn(shown, window->geometry()) > 4 && shown == before;
        })) << each.name << " is drawn";
        keepPicture(shown, QStringLiteral("clear-of-the-tray, ") + QString::fromUtf8(each.name));
        window->close();
    }
}
