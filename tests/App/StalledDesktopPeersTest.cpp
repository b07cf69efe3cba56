#include "App/AppDelegate.h"
#include "App/Composition.h"
#include "Core/FileSearch/FoundFile.h"
#include "Features/Clipboard/PlainPaste.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Features/Hub/UI/HubController.h"
#include "Features/Hub/UI/HubFeature.h"
#include "Features/Notifications/UI/NotificationsFeature.h"
#include "Features/Notifications/UI/RecentNotificationsPanelController.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/QuickActions/QuickAction.h"
#include "Features/QuickActions/QuickActionService.h"
#include "Features/QuickActions/UI/QuickActionsFeature.h"
#include "Features/Storage/UI/FindPageView.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/UI/TimersFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/LinuxBackends.h"
#include "Platform/Log/Fake/FakeLogSink.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainDestination.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Support/DesktopPeers.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/GuiThreadWatchdog.h"
#include "Support/RequireServer.h"
#include "Support/VirtualDisplay.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Overlays/HUD.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Settings/SettingsWindowController.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <QWidget>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>

using Peer = DesktopPeers::Peer;

// Readable in the tests' names and in gtest's listing of each case.
void PrintTo(Peer peer, std::ostream* out)
{
    *out << DesktopPeers::nameOf(peer).toStdString();
}

namespace {

const char* const stalledPeerDisplay = "TESSARY_STALLED_PEER_DISPLAY";
const char* const stalledPeerVariable = "TESSARY_STALLED_PEER";

// How long quitting may wait for a desktop service that does not answer, as
// the README says.
constexpr qint64 quitBoundMs = 5000;
// A stalled peer stalls for good, and the shortest timeout its callers meet
// is a second (our own xfconf calls'; Qt's selection and D-Bus ones are 5 s
// and more): three quarters of one shows every such wait, and no load on
// the machine comes near it.
constexpr qint64 stepBoundMs = 750;
// Composing and launching first read much of the program from disk, which
// counts as blocked too on a busy machine; still short of two such waits.
constexpr qint64 launchBoundMs = 1500;
// The copy's whole round, a stalled xfconf-query's wallpaper included.
constexpr int roundBoundMs = 110000;

// Another program's window in front, one that names no process, so that
// what it has selected is asked of the PRIMARY selection; there is no window
// manager on the display to say so.
class ActiveWindowStandIn {
public:
    explicit ActiveWindowStandIn(const QByteArray& display) : m_connection(xcb_connect(display.constData(), nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_root = screen->root;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, activeAtom(), XCB_ATOM_WINDOW, 32, 1, &m_window);
        // Taken by the server before anybody asks.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~ActiveWindowStandIn()
    {
        xcb_delete_property(m_connection, m_root, activeAtom());
        xcb_destroy_window(m_connection, m_window);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        xcb_disconnect(m_connection);
    }

private:
    xcb_atom_t activeAtom() const
    {
        const char name[] = "_NET_ACTIVE_WINDOW";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

// The application composed on its Linux backends, on an Xfce desktop on a
// display of its own whose services are the peers' stand-ins, one of them
// stalled from the start. Runs in the copy of the test program that the
// parent case starts, so that Qt's default bus connections are made once,
// to these buses, and its clipboard is the display's.
class StalledPeerRound {
public:
    explicit StalledPeerRound(std::optional<Peer> stalled) : m_stalled(stalled) {}

    void run();

private:
    // Runs the step from the event loop and fails it where the loop stood
    // still for the bound.
    void expectTurning(const QString& step, const std::function<void()>& run, qint64 boundMs = stepBoundMs)
    {
        const LongestEventLoopPause::Gap gap = GuiThreadWatchdog::pauseDuring(run);
        const qint64 blocked = gap.blockedNs() / 1'000'000;
        EXPECT_LT(blocked, boundMs) << step.toStdString() << " held the GUI thread waiting for " << blocked
                                    << " ms (of " << gap.wallNs / 1'000'000 << " ms without a turn) with "
                                    << stalledName() << " stalled";
    }

    template <typename Module> Module& feature()
    {
        Module* found = m_composition->feature<Module>();
        EXPECT_TRUE(found);
        return *found;
    }

    std::string stalledName() const
    {
        return m_stalled ? DesktopPeers::nameOf(*m_stalled).toStdString() : std::string("no peer");
    }

    bool logged(const QString& line) const
    {
        return Platform::Fake::FakeBackends::installed().fakeLogSink().messages().contains(line);
    }
    bool loggedStarting(const QString& start) const
    {
        for (const QString& message : Platform::Fake::FakeBackends::installed().fakeLogSink().messages()) {
            if (message.startsWith(start))
                return true;
        }
        return false;
    }

    void launch();
    void usePalette();
    void pastePlainAndActOnTheSelection();
    void openPanelsPanesAndHub();
    void focusSession();
    void runEveryQuickAction();
    void setFindsWallpaper();
    void quit();

    std::optional<Peer> m_stalled;
    Platform::Linux::LinuxBackends m_backends;
    std::unique_ptr<App::Composition> m_composition;
    std::unique_ptr<App::AppDelegate> m_delegate;
    QStringList m_said;
    QTemporaryDir m_pictures;
};

void StalledPeerRound::run()
{
    launch();
    setFindsWallpaper();
    usePalette();
    pastePlainAndActOnTheSelection();
    openPanelsPanesAndHub();
    focusSession();
    runEveryQuickAction();
    quit();
}

void StalledPeerRound::launch()
{
    expectTurning(QStringLiteral("Composing and launching"), [&] {
        m_composition = std::make_unique<App::Composition>(m_backends);
        m_composition->hud().island = [this](const QString& text, const QString&, const QColor&) {
            m_said.append(text);
            return true;
        };
        m_delegate = std::make_unique<App::AppDelegate>(m_composition->environment());
        m_delegate->applicationDidFinishLaunching();
    }, launchBoundMs);
    // No tray on this display: the main window shows once the tray host has
    // answered, or been silent too long.
    EXPECT_TRUE(eventually([&] { return logged(QStringLiteral("No system tray at launch; showing the main window")); },
                           30000));
    if (m_stalled == Peer::trayHost) {
        EXPECT_TRUE(loggedStarting(QStringLiteral("The tray host (StatusNotifierWatcher) did not answer")));
    }
}

void StalledPeerRound::usePalette()
{
    auto& palette = feature<Features::Palette::PaletteFeature>().controller();
    expectTurning(QStringLiteral("Opening the palette"), [&] { palette.show(); });
    expectTurning(QStringLiteral("Typing in the palette"), [&] { palette.typeQuery(QStringLiteral("dark")); });
    expectTurning(QStringLiteral("Asking for the copied image's text"),
                  [&] { palette.typeQuery(QStringLiteral("copied image")); });
    expectTurning(QStringLiteral("Asking for the copied text's digest"),
                  [&] { palette.typeQuery(QStringLiteral("sha256")); });
    expectTurning(QStringLiteral("Opening the palette again"), [&] {
        palette.close();
        palette.show();
    });
    palette.close();
}

// The plain-text paste shortcut's paste and the act-on-selection shortcut,
// each of which reads what another program copied or selected.
void StalledPeerRound::pastePlainAndActOnTheSelection()
{
    auto& clipboard = feature<Features::Clipboard::ClipboardFeature>();
    expectTurning(QStringLiteral("Pasting the clipboard as plain text"),
                  [&] { Features::Clipboard::PlainPaste::run(clipboard.paster(), clipboard.monitor()); });
    if (m_stalled == Peer::clipboardOwner) {
        EXPECT_TRUE(eventually([&] {
            return loggedStarting(QStringLiteral("The clipboard did not answer within 2000 ms; nothing was pasted"));
        }));
    }

    const ActiveWindowStandIn front(qgetenv("DISPLAY"));
    auto& palette = feature<Features::Palette::PaletteFeature>().controller();
    expectTurning(QStringLiteral("Acting on the selection"), [&] { palette.showSelectionActions(); });
    // The rows come once the selection's owner answered, or its read gave up.
    EXPECT_TRUE(eventually([&] { return palette.isShowing(); }));
    const std::optional<Shell::PaletteTarget> target = palette.model().selectionTarget();
    if (m_stalled == Peer::primaryOwner) {
        EXPECT_FALSE(target) << "a selection was shown from an owner that never answered";
    } else {
        EXPECT_TRUE(target && target->title.contains(QStringLiteral("selected elsewhere")))
            << (target ? target->title.toStdString() : std::string("no selection"));
    }
    palette.close();
}

void StalledPeerRound::openPanelsPanesAndHub()
{
    UI::MainPanel& panel = m_composition->panel();
    expectTurning(QStringLiteral("Opening the panel"), [&] { panel.controller().show(QRect(0, 0, 1, 1), false); });
    for (const Shell::Contributions::PanelSection& section : m_composition->contributions().panelSections())
        expectTurning(QStringLiteral("Opening the panel's %1 section").arg(section.title),
                      [&] { panel.model().setSection(section.section); });
    panel.controller().hide();

    for (const Shell::Contributions::SettingsPane& pane : m_composition->contributions().settingsPanes())
        expectTurning(QStringLiteral("Opening the %1 settings pane").arg(pane.rawValue),
                      [&] { m_composition->settingsWindow().show(pane.rawValue); });

    auto& hub = feature<Features::Hub::HubFeature>().controller();
    expectTurning(QStringLiteral("Opening the Hub"), [&] { hub.show(); });
    hub.hide();

    auto& notifications = feature<Features::Notifications::NotificationsFeature>();
    expectTurning(QStringLiteral("Opening Recent Notifications"), [&] { notifications.panel().show(); });
    notifications.panel().hide();
}

void StalledPeerRound::focusSession()
{
    auto& timers = feature<Features::Timers::TimersFeature>().service();
    expectTurning(QStringLiteral("Starting a focus session"), [&] { timers.startFocus(25 * 60); });
    expectTurning(QStringLiteral("Stopping the focus session"), [&] { timers.stopFocus(); });
    if (m_stalled != Peer::xfconf)
        return;
    // Said once on the overlay, and logged, when xfconf-query gives up.
    const QString sentence = QStringLiteral(
        "Do Not Disturb could not be switched on because the desktop's settings service does not answer");
    EXPECT_TRUE(eventually([&] { return m_said.contains(sentence); })) << m_said.join(u'\n').toStdString();
    EXPECT_EQ(m_said.count(sentence), 1);
    EXPECT_TRUE(logged(
        QStringLiteral("Do Not Disturb could not be switched on: the desktop's settings service does not answer")));
}

// Every quick action, each of which writes to a desktop service: where the
// stalled service's answer would have shown, it is named, once, on the
// quick action's tile or as the failure of the action run.
void StalledPeerRound::runEveryQuickAction()
{
    using Features::QuickActions::QuickAction;
    using Features::QuickActions::QuickActions;
    auto& quick = feature<Features::QuickActions::QuickActionsFeature>().service();
    const auto perform = [&](QuickAction action) {
        expectTurning(QStringLiteral("Running the quick action %1").arg(QuickActions::rawValue(action)),
                      [&] { quick.perform(action); });
    };
    const struct {
        Peer peer;
        QuickAction action;
        bool runs;
        QString sentence;
    } named[] = {
        {Peer::upower, QuickAction::keyboardLight, false, QStringLiteral("The power service (UPower) did not answer.")},
        {Peer::logind, QuickAction::lockScreen, true, QStringLiteral("The login manager (logind) did not answer.")},
        {Peer::screenSaver, QuickAction::screenSaver, true, QStringLiteral("The screen saver did not answer.")},
    };
    std::optional<QuickAction> checked;
    for (const auto& n : named) {
        if (m_stalled != n.peer)
            continue;
        checked = n.action;
        if (n.runs) {
            perform(n.action);
            EXPECT_TRUE(eventually([&] { return m_said.contains(n.sentence); })) << m_said.join(u'\n').toStdString();
            EXPECT_EQ(m_said.count(n.sentence), 1);
            EXPECT_EQ(quick.lastError(), n.sentence);
        } else {
            EXPECT_TRUE(eventually([&] { return quick.displayedRequirement(n.action) == n.sentence; }))
                << quick.displayedRequirement(n.action).value_or(QStringLiteral("none")).toStdString();
        }
    }
    for (const QuickAction action : QuickActions::all()) {
        if (action != checked)
            perform(action);
    }
}

// Storage ▸ Find ▸ Set as Wallpaper, which runs xfconf-query on this desktop.
void StalledPeerRound::setFindsWallpaper()
{
    UI::MainWindowController& window = m_composition->mainWindow();
    expectTurning(QStringLiteral("Opening Find"), [&] { window.show(Shell::MainDestination::find); });
    auto* find = window.window() ? window.window()->findChild<Features::Storage::FindPageView*>() : nullptr;
    ASSERT_TRUE(find);
    const QString picture = m_pictures.filePath(QStringLiteral("found.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));
    Core::FoundFile file;
    file.url = QUrl::fromLocalFile(picture);
    expectTurning(QStringLiteral("Setting a found picture as the wallpaper"), [&] { find->setAsWallpaper(file); });
}

void StalledPeerRound::quit()
{
    // The desktop's tools run out their own timeouts: the quit is measured
    // once the wallpaper is done with, whatever came of it.
    EXPECT_TRUE(eventually([&] { return loggedStarting(QStringLiteral("Set a wallpaper on ")); }, 90000));
    // Without the application's bound on a queue still running at the end:
    // it ends the process as if it had passed, so here every piece must end.
    QElapsedTimer quitting;
    quitting.start();
    m_delegate->applicationWillTerminate();
    m_delegate.reset();
    m_composition.reset();
    EXPECT_LE(quitting.elapsed(), quitBoundMs) << "quitting waited " << quitting.elapsed() << " ms";
}

class StalledDesktopPeer : public ::testing::TestWithParam<std::optional<Peer>> {};

std::string peerName(const ::testing::TestParamInfo<std::optional<Peer>>& info)
{
    return info.param ? DesktopPeers::nameOf(*info.param).toStdString() : "none";
}

std::vector<std::optional<Peer>> everyPeerAndNone()
{
    std::vector<std::optional<Peer>> cases{std::nullopt};
    for (const Peer peer : DesktopPeers::all())
        cases.emplace_back(peer);
    return cases;
}

} // namespace

// What a person does, each step with one desktop service, or another program
// on the display, not answering: the GUI thread never waits on it, and
// quitting waits for it no longer than the README says. Each case runs in a
// process of its own, on a display of its own.
TEST_P(StalledDesktopPeer, TheGuiThreadNeverWaitsOnIt)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "This is the display's own process.";
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    DesktopPeers peers(display.name());
    REQUIRE_SERVER(peers);
    if (GetParam())
        peers.stall(*GetParam());
    QTemporaryDir home;
    QProcessEnvironment environment = display.environment();
    environment.insert(peers.environment());
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.insert(QString::fromLatin1(folder), home.filePath(QString::fromLatin1(folder)));
    environment.insert(QString::fromLatin1(stalledPeerVariable),
                       GetParam() ? DesktopPeers::nameOf(*GetParam()) : QStringLiteral("none"));
    DisplayProcess::runOn(display.name(), environment, QStringLiteral("StalledDesktopPeerChild.TheGuiThreadNeverWaitsOnIt"),
                          stalledPeerDisplay, roundBoundMs);
    if (GetParam())
        RecordProperty("callsToTheStalledPeer", peers.callsTo(*GetParam()));
}

INSTANTIATE_TEST_SUITE_P(EachInTurn, StalledDesktopPeer, ::testing::ValuesIn(everyPeerAndNone()), peerName);

TEST(StalledDesktopPeerChild, TheGuiThreadNeverWaitsOnIt)
{
    if (!DisplayProcess::isTheCopy(stalledPeerDisplay))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    StalledPeerRound(DesktopPeers::named(qEnvironmentVariable(stalledPeerVariable))).run();
}
