#include "Features/NotchHub/UI/NotchHubController.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/NotchHub/NotchHubSettings.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Desktop/Fake/FakePillStacking.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/ShownOnScreen.h"
#include "Support/ShownPicture.h"
#include "UI/Overlays/HUD.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Features::NotchHub;

namespace {

using NotchControllerKind = NotchHubMachine::Event::Kind;

// A notched built-in screen of 1512 by 982, as the pill's geometry reads it.
NotchScreen notchControllerScreen()
{
    NotchScreen screen;
    screen.id = 1;
    screen.frame = QRectF(0, 0, 1512, 982);
    screen.visibleFrame = QRectF(0, 0, 1512, 950);
    screen.safeAreaTop = 32;
    screen.auxiliaryLeft = QRectF(0, 950, 662, 32);
    screen.auxiliaryRight = QRectF(850, 950, 662, 32);
    screen.isBuiltIn = true;
    return screen;
}

struct NotchControllerRig {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakePillStacking stacking;
    // The real cut, for the test on a display; offscreen it does nothing.
    Platform::Linux::X11OwnWindows windows;
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows};
    QList<NotchScreen> screens{notchControllerScreen()};
    std::optional<bool> covers = false;
    int judged = 0;
    QRectF judgedScreen;
    // The addresses of each drop the Shelf took.
    QList<QList<QUrl>> shelved;
    QList<Shell::Control> catalogue;
    bool seeThrough = true;
    NotchHubController controller{NotchHubController::Environment{
        .rules = defaults.rules(),
        .stacking = stacking,
        .windows = windows,
        .hud = hud,
        .screens = [this] { return screens; },
        .primaryBottom = [] { return 982.0; },
        .frontCovers = [this](const QRectF& screen) {
            ++judged;
            judgedScreen = screen;
            return covers;
        },
        .controls = [this](const QStringList& ids) {
            QList<Shell::Control> found;
            for (const QString& id : ids)
                for (const Shell::Control& control : catalogue)
                    if (control.id == id)
                        found.append(control);
            return found;
        },
        .expandedContent = [](NotchHubModel&) -> QWidget* {
            auto* content = new QLabel(QStringLiteral("content"));
            content->setFixedHeight(120);
            return content;
        },
        .shelfAccepts = [](const QMimeData& drop) { return drop.hasUrls(); },
        .addToShelf = [this](const QMimeData& drop) {
            if (!drop.hasUrls())
                return 0;
            shelved.append(drop.urls());
            return int(drop.urls().size());
        },
        .seeThrough = [this] { return seeThrough; },
    }};

    void switchOn(bool on = true)
    {
        defaults.rules().write(NotchHubSettings::enabled, on);
        controller.apply();
    }
    QRect placed() const { return controller.panel() ? controller.panel()->geometry() : QRect(); }
    void send(NotchControllerKind kind) { controller.send(NotchHubMachine::Event::of(kind)); }
};

} // namespace

TEST(NotchHubController, ApplyStartsRejudgesAndStopsAndStopLeavesNoWindowMapped)
{
    NotchControllerRig rig;
    rig.controller.apply();
    EXPECT_FALSE(rig.controller.isRunning());
    EXPECT_EQ(rig.controller.spaceStatus().kind, NotchSpaceStatus::Kind::notStarted);
    EXPECT_FALSE(rig.hud.island);

    rig.switchOn();
    ASSERT_TRUE(rig.controller.isRunning());
    EXPECT_EQ(rig.controller.spaceStatus().kind, NotchSpaceStatus::Kind::privateSpace);
    EXPECT_EQ(rig.stacking.joined, (QList<quint64>{quint64(rig.controller.panel()->winId())}));
    EXPECT_TRUE(rig.stacking.following);
    EXPECT_TRUE(rig.hud.island);
    EXPECT_TRUE(rig.controller.panel()->isVisible());
    EXPECT_EQ(rig.placed(), QRect(662, 0, 188, 32));
    EXPECT_EQ(rig.controller.model().bandHeight(), 32);
    EXPECT_TRUE(rig.controller.model().hasNotch());

    const int judged = rig.judged;
    rig.controller.apply();
    EXPECT_TRUE(rig.controller.isRunning());
    EXPECT_EQ(rig.stacking.joined.size(), 1);
    EXPECT_GT(rig.judged, judged);

    // Each activation raises it again.
    const qsizetype raised = rig.stacking.raised.size();
    rig.stacking.activate();
    rig.stacking.changeDesktop();
    EXPECT_EQ(rig.stacking.raised.size(), raised + 2);

    QPointer<QWidget> panel = rig.controller.panel();
    rig.switchOn(false);
    EXPECT_FALSE(rig.controller.isRunning());
    EXPECT_FALSE(rig.hud.island);
    EXPECT_FALSE(rig.stacking.following);
    EXPECT_TRUE(!panel || !panel->isVisible());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible() && window->windowTitle() == QStringLiteral("Notch Hub"));
    // The outcome of the last start is kept.
    EXPECT_EQ(rig.controller.spaceStatus().kind, NotchSpaceStatus::Kind::privateSpace);

    // Without X11 it runs as an ordinary window and says why.
    rig.stacking.missing = {QStringLiteral("X11")};
    rig.switchOn();
    EXPECT_TRUE(rig.controller.isRunning());
    EXPECT_EQ(rig.controller.spaceStatus(), NotchSpaceStatus::fallback(QStringLiteral("There is no X11 display")));
}

TEST(NotchHubController, FramesFollowThePhasesAndTheTimers)
{
    NotchControllerRig rig;
    rig.switchOn();
    rig.send(NotchControllerKind::pointerEntered);
    EXPECT_EQ(rig.placed(), QRect(654, 0, 204, 36));
    EXPECT_EQ(rig.controller.model().phase(), NotchHubPhase::hover);
    ASSERT_TRUE(eventually([&] { return rig.controller.model().phase() == NotchHubPhase::expanded; }));
    EXPECT_EQ(rig.controller.expandedHeight(), 120 + 0);
    EXPECT_EQ(rig.placed(), QRect(566, 0, 380, 32 + 120));

    rig.send(NotchControllerKind::pointerExited);
    QThread::msleep(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.controller.model().phase(), NotchHubPhase::expanded);
    ASSERT_TRUE(eventually([&] { return rig.controller.model().phase() == NotchHubPhase::idle; }));
    EXPECT_EQ(rig.placed(), QRect(662, 0, 188, 32));

    // No screens: ordered out, back at the next layout with one.
    rig.screens.clear();
    rig.controller.layout();
    EXPECT_FALSE(rig.controller.panel()->isVisible());
    rig.screens = {notchControllerScreen()};
    rig.controller.layout();
    EXPECT_TRUE(rig.controller.panel()->isVisible());
}

// A collapse asked for before a stop never acts on the next run, although
// that run's generations start again from 0.
TEST(NotchHubController, ATimerOfAnEarlierRunIsVoid)
{
    NotchControllerRig rig;
    rig.switchOn();
    rig.send(NotchControllerKind::clicked);
    rig.send(NotchControllerKind::pointerExited); // collapse in 0.5 s, generation 2
    rig.controller.stop();
    rig.controller.apply();
    rig.send(NotchControllerKind::clicked);
    rig.send(NotchControllerKind::dropped); // generation 2 again, its collapse in 1.5 s
    QThread::msleep(800);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.controller.model().phase(), NotchHubPhase::expanded);
    EXPECT_TRUE(eventually([&] { return rig.controller.model().phase() == NotchHubPhase::idle; }));
}

TEST(NotchHubController, LevelBadgesAreTakenOnlyWhenAllowed)
{
    NotchControllerRig rig;
    rig.switchOn();
    const QColor tint(Qt::white);
    EXPECT_FALSE(rig.controller.showBadge(QStringLiteral("Volume 40%"), QStringLiteral("speaker.wave.2.fill"), tint));

    rig.defaults.rules().write(NotchHubSettings::showsLevelHUD, true);
    EXPECT_FALSE(rig.controller.showBadge(QStringLiteral("Copied"), QStringLiteral("checkmark"), tint));
    // Through the HUD: the pill takes it and the HUD shows nothing.
    rig.hud.show(QStringLiteral("Volume 40%"), QStringLiteral("speaker.wave.2.fill"), tint);
    EXPECT_EQ(rig.controller.model().phase(), NotchHubPhase::hud);
    ASSERT_TRUE(rig.controller.model().badge());
    EXPECT_EQ(rig.controller.model().badge()->text, QStringLiteral("Volume 40%"));
    EXPECT_TRUE(!rig.hud.panel() || !rig.hud.panel()->isVisible());
    EXPECT_EQ(rig.placed(), QRect(616, 0, 280, 62));
    ASSERT_TRUE(eventually([&] { return rig.controller.model().phase() == NotchHubPhase::idle; }));
    EXPECT_FALSE(rig.controller.model().badge());

    // Open, the pill refuses and the HUD shows it.
    rig.send(NotchControllerKind::clicked);
    EXPECT_FALSE(rig.controller.showBadge(QStringLiteral("Brightness 50%"), QStringLiteral("sun.max.fill"), tint));
    rig.hud.show(QStringLiteral("Microphone on"), QStringLiteral("mic.fill"), tint);
    EXPECT_TRUE(rig.hud.panel() && rig.hud.panel()->isVisible());
    EXPECT_EQ(rig.controller.model().phase(), NotchHubPhase::expanded);

    // Hidden for a full-screen app it refuses too.
    rig.covers = true;
    rig.controller.evaluateFullScreen();
    EXPECT_FALSE(rig.controller.showBadge(QStringLiteral("Volume 10%"), QStringLiteral("speaker.fill"), tint));
    rig.controller.stop();
    EXPECT_FALSE(rig.hud.island);
}

TEST(NotchHubController, AFullScreenAppHidesThePillUnlessTheSettingIsOff)
{
    NotchControllerRig rig;
    rig.switchOn();
    rig.send(NotchControllerKind::clicked);
    rig.covers = true;
    rig.controller.evaluateFullScreen();
    EXPECT_TRUE(rig.controller.isHiddenForFullScreen());
    EXPECT_FALSE(rig.controller.panel()->isVisible());
    // Hiding reset the machine: it comes back closed.
    EXPECT_EQ(rig.controller.model().phase(), NotchHubPhase::idle);

    rig.defaults.rules().write(NotchHubSettings::hidesInFullScreen, false);
    rig.controller.apply();
    EXPECT_FALSE(rig.controller.isHiddenForFullScreen());
    EXPECT_TRUE(rig.controller.panel()->isVisible());

    rig.defaults.rules().write(NotchHubSettings::hidesInFullScreen, true);
    rig.controller.apply();
    EXPECT_TRUE(rig.controller.isHiddenForFullScreen());
    // This app in front: no judgement, the pill comes back.
    rig.covers = std::nullopt;
    rig.stacking.activate();
    EXPECT_FALSE(rig.controller.isHiddenForFullScreen());
    EXPECT_TRUE(rig.controller.panel()->isVisible());

    // Two judgements within 0.4 s: only the second re-checks later.
    rig.covers = false;
    rig.controller.evaluateFullScreen();
    rig.controller.evaluateFullScreen();
    const int atOnce = rig.judged;
    ASSERT_TRUE(eventually([&] { return rig.judged > atOnce; }));
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.judged, atOnce + 1);
}

TEST(NotchHubController, TheFullScreenCheckIsAskedInWindowPixels)
{
    NotchControllerRig rig;
    // A 2880x1800 panel at 200 %: Qt sees half its size.
    NotchScreen scaled = notchControllerScreen();
    scaled.frame = QRectF(0, 0, 1440, 900);
    scaled.devicePixelRatio = 2;
    rig.screens = {scaled};
    rig.switchOn();
    rig.controller.evaluateFullScreen();
    EXPECT_EQ(rig.judgedScreen, QRectF(0, 982 - 900, 2880, 1800));
}

TEST(NotchHubController, OpeningReadsTheChosenSwitchesAndDropsGoToTheShelf)
{
    NotchControllerRig rig;
    Shell::Control hub;
    hub.id = QStringLiteral("hub");
    Shell::Control sensors;
    sensors.id = QStringLiteral("sensors");
    rig.catalogue = {hub, sensors};
    rig.defaults.rules().write(NotchHubSettings::controls, QStringList{"sensors", "gone", "hub"});
    rig.switchOn();
    rig.send(NotchControllerKind::clicked);
    QStringList ids;
    for (const Shell::Control& control : rig.controller.model().controls())
        ids.append(control.id);
    EXPECT_EQ(ids, (QStringList{"sensors", "hub"}));

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.png"))});
    EXPECT_EQ(rig.controller.acceptDrop(files), 2);
    ASSERT_EQ(rig.shelved.size(), 1);
    EXPECT_EQ(rig.shelved.first().first(), QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")));
    EXPECT_TRUE(rig.controller.acceptsDrop(files));
    QMimeData nothing;
    nothing.setData(QStringLiteral("application/x-other"), "x");
    EXPECT_FALSE(rig.controller.acceptsDrop(nothing));
    EXPECT_EQ(rig.controller.acceptDrop(nothing), 0);
    EXPECT_EQ(rig.shelved.size(), 1);

    // A drag over the open pill outlines it; a drop keeps it open 1.5 s.
    rig.controller.setDropTargeted(true);
    EXPECT_TRUE(rig.controller.model().dropTargeted());
    rig.controller.setDropTargeted(false);
    rig.send(NotchControllerKind::dropped);
    QThread::msleep(900);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.controller.model().phase(), NotchHubPhase::expanded);
    EXPECT_TRUE(eventually([&] { return rig.controller.model().phase() == NotchHubPhase::idle; }, 2000));
}

TEST(NotchHubModel, ANewModelReadsItsInitialValues)
{
    NotchHubModel model;
    EXPECT_EQ(model.phase(), NotchHubPhase::idle);
    EXPECT_EQ(model.bandHeight(), 32);
    EXPECT_TRUE(model.hasNotch());
    EXPECT_FALSE(model.badge());
    EXPECT_FALSE(model.dropTargeted());
    EXPECT_TRUE(model.controls().isEmpty());
    model.onClick();
    model.onOpenShelf();
    model.onOpenSettings();
}

namespace {

const char* const notchDisplayVariable = "TESSARY_NOTCH_DISPLAY";

} // namespace

// Where no compositing manager runs, the pill's window is cut to the pill:
// the desktop shows at its rounded bottom corners, and within the cut only
// the pill's black, its rounded edge included.
TEST(NotchHubOnDisplay, IsCutToThePillWithoutACompositor)
{
    DisplayProcess::run(QStringLiteral("NotchHubOnDisplayChild.InTheDisplaysOwnProcess"), notchDisplayVariable,
                        {QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1512x982x24")});
}

TEST(NotchHubOnDisplayChild, InTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(notchDisplayVariable))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    constexpr QRgb desktop = 0x3366cc;
    ShownOnScreen::fillDesktop(desktop);

    NotchControllerRig rig;
    rig.seeThrough = false;
    rig.switchOn();
    ASSERT_TRUE(rig.controller.panel() && rig.controller.panel()->isVisible());
    const QRect placed = rig.placed();
    const auto shown = [&] { return ShownOnScreen::grab(placed); };
    const auto colour = [](const QImage& image, int x, int y) { return image.pixel(x, y) & RGB_MASK; };
    ASSERT_TRUE(eventually([&] {
        const QImage image = shown();
        return colour(image, image.width() / 2, image.height() / 2) == 0;
    })) << "the pill never showed";
    const QImage image = shown();
    keepPicture(ShownOnScreen::grab(placed.adjusted(-8, 0, 8, 8)), QStringLiteral("notch-pill-without-compositor.png"));
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // The pill is black inside its light grey edge; nothing else of it shows.
    const auto isPill = [](QRgb seen) { return qRed(seen) == qGreen(seen) && qGreen(seen) == qBlue(seen); };
    EXPECT_TRUE(isPill(colour(image, 0, 0)) && colour(image, 0, 0) != 0u) << "the edge at the square top corners";
    EXPECT_TRUE(isPill(colour(image, right, 0)) && colour(image, right, 0) != 0u);
    EXPECT_EQ(colour(image, 0, bottom), desktop) << "the desktop at the rounded ones";
    EXPECT_EQ(colour(image, right, bottom), desktop);
    QStringList others;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb seen = colour(image, x, y);
            if (!isPill(seen) && seen != desktop)
                others.append(QStringLiteral("%1,%2 #%3").arg(x).arg(y).arg(seen, 6, 16, QLatin1Char('0')));
        }
    }
    EXPECT_TRUE(others.isEmpty()) << others.size() << " pixels of another colour: "
                                  << others.mid(0, 8).join(QStringLiteral(", ")).toStdString();
}
