#include "Features/WindowSwitcher/DockPreviewService.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Support/Eventually.h"
#include "Support/FakeInputTapRig.h"

#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;
using namespace std::chrono_literals;
using Platform::DesktopWindow;

namespace {

Platform::RunningApplication previewedApp(qint32 pid, const QString& name, bool regular = true)
{
    Platform::RunningApplication app;
    app.pid = pid;
    app.name = name;
    app.identifier = name.toLower();
    app.isRegular = regular;
    return app;
}

// A 1000 by 800 display whose task bar keeps 40 pixels at the bottom, with
// buttons for Mail (pid 200), Notes (300) and a panel applet (400).
struct PreviewFixture : testing::Test, FakeInputTapRig {
    PreviewFixture()
    {
        windows.screenAreas = {{QRect(0, 0, 1000, 800), QRect(0, 0, 1000, 760)}};
        windows.setTaskBarButtons({{2001, 200, QRect(100, 764, 32, 32)},
                                   {3001, 300, QRect(140, 764, 32, 32)},
                                   {4001, 400, QRect(180, 764, 32, 32)}});
        windows.setWindows({{200,
                             {{2001, 200, 0, "Inbox", false, QRect(10, 10, 800, 600)},
                              {2002, 200, 1, "Drafts", true, QRect(20, 20, 800, 600)}}},
                            {300, {{3001, 300, 0, "Shopping", false, QRect(30, 30, 400, 300)}}}});
        windows.setCandidates({{2001, 200, 0, "Inbox", false, QRect(10, 10, 800, 600)},
                               {3001, 300, 0, "Shopping", false, QRect(30, 30, 400, 300)}});
        running.setApplications(
            {previewedApp(200, "Mail"), previewedApp(300, "Notes"), previewedApp(400, "Applet", false)});
        rules().write(WindowSwitcherSettings::dockPreviews, true);
    }

    Core::SettingsRules& rules() { return defaults.rules(); }
    void applied()
    {
        service.apply();
        ASSERT_TRUE(eventually([&] { return service.applied().has_value(); }));
        // The consumer reaches the tap's thread a moment later.
        ASSERT_TRUE(eventually([&] {
            return service.applied()->geometry.strips.isEmpty() || (!maker.taps().empty() && maker.taps().front().enabled);
        }));
    }
    // A pointer move through the tap, as the person makes it.
    void move(QPointF point)
    {
        Platform::SystemInputEvent event;
        event.type = Platform::SystemEventType::mouseMoved;
        nanoseconds += 20'000'000;
        event.timestamp = nanoseconds;
        event.location = point;
        maker.deliver(Platform::InputTapLocation::session, event);
        QCoreApplication::processEvents();
    }
    // Lets the clock pass and the ticks and queues run.
    bool shownAfter(double seconds, const std::function<bool()>& condition, int waitMs = 3000)
    {
        clock += seconds;
        return eventually(condition, waitMs);
    }
    QStringList titles() const
    {
        QStringList shown;
        if (service.preview())
            for (const SwitcherWindow& window : service.preview()->windows)
                shown.append(window.title);
        return shown;
    }

    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
    double clock = 100;
    uint64_t nanoseconds = 0;
    DockPreviewService service{{rules(), taps, windows, running, 999, [this] { return clock; }}};
};

} // namespace

TEST_F(PreviewFixture, OnItListensAlongTheTaskBarAndRereadsWhenAButtonMoves)
{
    applied();
    EXPECT_EQ(service.applied()->geometry.edge, DockEdge::bottom);
    EXPECT_EQ(service.applied()->geometry.strips, QList<QRect>{QRect(0, 760, 1000, 40)});
    EXPECT_TRUE(windows.followingButtons);
    EXPECT_EQ(maker.taps().size(), 1u);
    EXPECT_TRUE(maker.taps().front().listenOnly);

    // The task bar moves to the left, publishing its places anew: no apply.
    windows.screenAreas = {{QRect(0, 0, 1000, 800), QRect(48, 0, 952, 800)}};
    windows.setTaskBarButtons({{2001, 200, QRect(8, 100, 32, 32)}});
    emit windows.taskBarButtonsChanged();
    ASSERT_TRUE(eventually([&] { return service.applied()->geometry.edge == DockEdge::left; }));
    EXPECT_EQ(service.applied()->geometry.strips, QList<QRect>{QRect(0, 0, 48, 800)});

    rules().write(WindowSwitcherSettings::dockPreviews, false);
    service.apply();
    EXPECT_FALSE(service.applied()->enabled);
    EXPECT_FALSE(windows.followingButtons);
    EXPECT_TRUE(eventually([&] { return maker.taps().empty(); }));
}

TEST_F(PreviewFixture, ATaskBarWithoutPlacesGivesNothingToHover)
{
    windows.setTaskBarButtons({});
    applied();
    EXPECT_EQ(service.publishesPlaces(), false);
    EXPECT_TRUE(service.applied()->geometry.strips.isEmpty());
    EXPECT_TRUE(maker.taps().empty());
}

TEST_F(PreviewFixture, RestingOnAButtonShowsItsWindowsThenLeavingHidesAfterTheGrace)
{
    applied();
    move({110, 770});
    EXPECT_FALSE(shownAfter(0.1, [&] { return service.preview().has_value(); }, 200));
    ASSERT_TRUE(shownAfter(0.06, [&] { return service.preview().has_value(); }));
    EXPECT_EQ(titles(), (QStringList{"Inbox", "Drafts"}));
    EXPECT_EQ(service.preview()->iconFrame, QRect(100, 764, 32, 32));
    EXPECT_EQ(service.preview()->app.name, "Mail");

    // On to Notes: no hide between, Notes after its own delay.
    move({150, 770});
    ASSERT_TRUE(shownAfter(0.2, [&] { return titles() == QStringList{"Shopping"}; }));

    // Off the task bar, into the panel: it stays; out of the panel: gone.
    move({150, 500});
    service.setInPanel(true);
    EXPECT_FALSE(shownAfter(1.0, [&] { return !service.preview(); }, 200));
    service.setInPanel(false);
    EXPECT_FALSE(shownAfter(0.2, [&] { return !service.preview(); }, 200));
    EXPECT_TRUE(shownAfter(0.2, [&] { return !service.preview(); }));
}

TEST_F(PreviewFixture, AnAppThatIsNotRegularOrHasNoWindowsShowsNothing)
{
    applied();
    for (QPointF button : {QPointF(190, 770), QPointF(150, 770)}) {
        if (button.x() == 150)
            windows.setWindows({});
        move(button);
        clock += 0.2;
        move(button);
        QCoreApplication::processEvents();
        EXPECT_FALSE(eventually([&] { return service.preview().has_value(); }, 100)) << button.x();
    }
}

TEST_F(PreviewFixture, AListThatArrivesAfterAHideIsDropped)
{
    applied();
    QSemaphore listing;
    windows.beforeListing = [&] { listing.acquire(); };
    move({110, 770});
    clock += 0.2;
    move({110, 770});
    QCoreApplication::processEvents();
    service.hide(true);
    listing.release();
    EXPECT_FALSE(eventually([&] { return service.preview().has_value(); }, 200));
    windows.beforeListing = {};
}

TEST_F(PreviewFixture, PicturesRaiseAndClose)
{
    rules().write(WindowSwitcherSettings::dockThumbnails, true);
    applied();
    move({110, 770});
    ASSERT_TRUE(shownAfter(0.2, [&] { return service.thumbnails().contains("200.0"); }));
    EXPECT_FALSE(service.thumbnails().contains("200.1")) << "a minimised window is not pictured";
    const int taken = windows.pictureCount();

    const SwitcherWindow inbox = service.preview()->windows.at(0);
    windows.closable = {2001, 2002};
    service.close(inbox);
    EXPECT_EQ(titles(), QStringList{"Drafts"});
    EXPECT_EQ(windows.closed, QList<quint64>{2001});

    // Shown again within three seconds: the picture is reused, not taken.
    service.hide(true);
    move({110, 770});
    ASSERT_TRUE(shownAfter(0.2, [&] { return service.thumbnails().contains("200.0"); }));
    EXPECT_EQ(windows.pictureCount(), taken);

    service.raise(service.preview()->windows.at(1));
    EXPECT_FALSE(service.preview());
    ASSERT_EQ(windows.raised.size(), 1);
    EXPECT_EQ(windows.raised.first(), (std::pair{std::optional<quint64>(2002), qint32(200)}));

    move({110, 770});
    ASSERT_TRUE(shownAfter(0.2, [&] { return service.preview().has_value(); }));
    service.close(service.preview()->windows.at(1));
    service.close(service.preview()->windows.at(0));
    EXPECT_FALSE(service.preview()) << "closing the last window hides";
}
