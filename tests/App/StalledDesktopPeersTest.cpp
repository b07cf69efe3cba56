#include "App/AppDelegate.h"
#include "App/Composition.h"
#include "Features/Hub/UI/HubController.h"
#include "Features/Hub/UI/HubFeature.h"
#include "Features/Notifications/UI/NotificationsFeature.h"
#include "Features/Notifications/UI/RecentNotificationsPanelController.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/QuickActions/QuickAction.h"
#include "Features/QuickActions/QuickActionService.h"
#include "Features/QuickActions/UI/QuickActionsFeature.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/UI/TimersFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/LinuxBackends.h"
#include "Platform/Log/Fake/FakeLogSink.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Support/DesktopPeers.h"
#include "Support/Eventually.h"
#include "Support/GuiThreadWatchdog.h"
#include "Support/RequireServer.h"
#include "UI/Overlays/HUD.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Settings/SettingsWindowController.h"

#include <QElapsedTimer>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Peer = DesktopPeers::Peer;

// How long quitting may wait for a desktop service that does not answer, as
// the README says.
constexpr qint64 quitBoundMs = 5000;
constexpr qint64 launchBoundMs = 500;

// The application composed on its Linux backends, on an Xfce desktop whose
// services are the peers' stand-ins, one of them stalled from the start.
class StalledDesktopPeer : public ::testing::TestWithParam<std::optional<Peer>> {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(peers);
        peers.useInThisProcess();
        if (GetParam())
            peers.stall(*GetParam());
        composition = std::make_unique<App::Composition>(backends);
        composition->hud().island = [this](const QString& text, const QString&, const QColor&) {
            said.append(text);
            return true;
        };
        delegate = std::make_unique<App::AppDelegate>(composition->environment());
    }

    // Runs the step from the event loop and fails it where the loop stood
    // still for the watchdog's bound.
    void expectTurning(const char* step, const std::function<void()>& run, qint64 boundMs = GuiThreadWatchdog::boundMs)
    {
        const LongestEventLoopPause::Gap gap = GuiThreadWatchdog::pauseDuring(run);
        const qint64 blocked = gap.blockedNs() / 1'000'000;
        EXPECT_LT(blocked, boundMs)
            << step << " held the GUI thread waiting for " << blocked << " ms (of " << gap.wallNs / 1'000'000
            << " ms without a turn) with "
            << (GetParam() ? DesktopPeers::nameOf(*GetParam()).toStdString() : std::string("no peer")) << " stalled";
    }

    template <typename Module> Module& feature()
    {
        Module* found = composition->feature<Module>();
        EXPECT_TRUE(found);
        return *found;
    }

    DesktopPeers peers;
    Platform::Linux::LinuxBackends backends;
    std::unique_ptr<App::Composition> composition;
    std::unique_ptr<App::AppDelegate> delegate;
    QStringList said;
};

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

// What a person does, each step with one desktop service not answering: the
// GUI thread never waits on it, and quitting waits for it no longer than
// the README says.
TEST_P(StalledDesktopPeer, TheGuiThreadNeverWaitsOnIt)
{
    // Launching first reads much of the program from disk, which counts as
    // blocked too on a busy machine: a looser bound, still short of the
    // second a stalled call takes to give up.
    expectTurning("Launching", [&] { delegate->applicationDidFinishLaunching(); }, launchBoundMs);

    auto& palette = feature<Features::Palette::PaletteFeature>().controller();
    expectTurning("Opening the palette", [&] { palette.show(); });
    expectTurning("Typing in the palette", [&] { palette.typeQuery(QStringLiteral("dark")); });
    expectTurning("Opening the palette again", [&] {
        palette.close();
        palette.show();
    });
    palette.close();

    UI::MainPanel& panel = composition->panel();
    expectTurning("Opening the panel", [&] { panel.controller().show(QRect(0, 0, 1, 1), false); });
    for (const Shell::Contributions::PanelSection& section : composition->contributions().panelSections())
        expectTurning(qPrintable(QStringLiteral("Opening the panel's %1 section").arg(section.title)),
                      [&] { panel.model().setSection(section.section); });
    panel.controller().hide();

    for (const Shell::Contributions::SettingsPane& pane : composition->contributions().settingsPanes())
        expectTurning(qPrintable(QStringLiteral("Opening the %1 settings pane").arg(pane.rawValue)),
                      [&] { composition->settingsWindow().show(pane.rawValue); });

    auto& hub = feature<Features::Hub::HubFeature>().controller();
    expectTurning("Opening the Hub", [&] { hub.show(); });
    hub.hide();

    auto& timers = feature<Features::Timers::TimersFeature>().service();
    expectTurning("Starting a focus session", [&] { timers.startFocus(25 * 60); });
    expectTurning("Stopping the focus session", [&] { timers.stopFocus(); });
    if (GetParam() == Peer::xfconf) {
        // Said once on the overlay, and logged, when xfconf-query gives up.
        const QString sentence = QStringLiteral(
            "Do Not Disturb could not be switched on because the desktop's settings service does not answer");
        EXPECT_TRUE(eventually([&] { return said.contains(sentence); })) << said.join(u'\n').toStdString();
        EXPECT_EQ(said.count(sentence), 1);
        EXPECT_TRUE(Platform::Fake::FakeBackends::installed().fakeLogSink().messages().contains(
            QStringLiteral("Do Not Disturb could not be switched on: the desktop's settings service does not answer")));
    }

    auto& notifications = feature<Features::Notifications::NotificationsFeature>();
    expectTurning("Opening Recent Notifications", [&] { notifications.panel().show(); });
    notifications.panel().hide();

    // Where the stalled service's answer would have shown, it is named, once:
    // on the quick action's tile, or as the failure of the action run.
    using Features::QuickActions::QuickAction;
    auto& quick = feature<Features::QuickActions::QuickActionsFeature>().service();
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
    for (const auto& n : named) {
        if (GetParam() != n.peer)
            continue;
        if (n.runs) {
            expectTurning("Running a quick action", [&] { quick.perform(n.action); });
            EXPECT_TRUE(eventually([&] { return said.contains(n.sentence); })) << said.join(u'\n').toStdString();
            EXPECT_EQ(said.count(n.sentence), 1);
            EXPECT_EQ(quick.lastError(), n.sentence);
        } else {
            EXPECT_TRUE(eventually([&] { return quick.displayedRequirement(n.action) == n.sentence; }))
                << quick.displayedRequirement(n.action).value_or(QStringLiteral("none")).toStdString();
        }
    }

    // Without the application's bound on a queue still running at the end:
    // it ends the process as if it had passed, so here every piece must end.
    QElapsedTimer quitting;
    quitting.start();
    delegate->applicationWillTerminate();
    delegate.reset();
    composition.reset();
    EXPECT_LE(quitting.elapsed(), quitBoundMs) << "quitting waited " << quitting.elapsed() << " ms";
    if (GetParam() && *GetParam() != Peer::xfconf)
        RecordProperty("callsToTheStalledPeer", peers.callsTo(*GetParam()));
}

INSTANTIATE_TEST_SUITE_P(EachInTurn, StalledDesktopPeer, ::testing::ValuesIn(everyPeerAndNone()), peerName);
