#include "App/Composition.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/EnumNames.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainDestination.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelPlacement.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "Shell/Settings/SettingsPanes.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/LayoutFaults.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryHome.h"
#include "Support/XcbAtom.h"
#include "UI/Kit/KeyablePanel.h"
#include "UI/MainWindow/MainDetailView.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Panel/MainPanelView.h"
#include "UI/Panel/Buttons/ModuleTile.h"
#include "UI/Panel/PanelHomeView.h"
#include "UI/Settings/SettingsWindowController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Lets every posted layout request run, as the event loop does between two
// paints, twice over for layouts that ask again once laid out.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

std::string listed(const QStringList& faults)
{
    return (QStringLiteral("\n  ") + faults.join(QStringLiteral("\n  "))).toStdString();
}

// Every section switched on, as the panel shows them.
void showEverySection(App::Composition& composition)
{
    QList<Core::PanelSectionPreference> everything;
    for (Core::PanelSection section : Core::allCases<Core::PanelSection>())
        everything.append({section, true});
    composition.defaults().setPanelSections(everything);
    composition.panel().model().reload();
    composition.launcher().reconcile();
}

// A shown panel takes its new size when the display answers, which under
// load can be after the events of the change are done: a fault must last.
QStringList lastingFaults(const std::function<QStringList()>& faultsNow)
{
    QStringList faults;
    eventually([&] {
        settle();
        faults = faultsNow();
        return faults.isEmpty();
    });
    return faults;
}

const char* const smallScreenVariable = "TESSARY_SMALL_SCREEN_DISPLAY";

// The desktop's tray strip, 24 high, along one edge of the screen: the work
// area it leaves (_NET_WORKAREA) and the status item in it, near the right;
// and a tray at trayer's defaults, 26 high along the bottom with its icons
// centred, which reserves nothing.
struct TrayStrip {
    const char* edge;
    QRect workArea;
    QRect icon;
};

QList<TrayStrip> trayStrips(const QRect& screen)
{
    constexpr int strip = 24;
    constexpr int trayerHeight = 26;
    const QRect icon(screen.right() - 60, 0, strip, strip);
    return {{"top", screen.adjusted(0, strip, 0, 0), icon},
            {"bottom", screen.adjusted(0, 0, 0, -strip), icon.translated(0, screen.height() - strip)},
            {"bottom, reserving nothing", screen,
             QRect(screen.center().x() - strip / 2, screen.height() - trayerHeight, strip, trayerHeight)}};
}

// What a window manager writes on the root for the struts of its panels.
void setWorkArea(const QRect& area)
{
    xcb_connection_t* connection = xcb_connect(qgetenv(smallScreenVariable).constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t value[4] = {uint32_t(area.x()), uint32_t(area.y()), uint32_t(area.width()), uint32_t(area.height())};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, internedAtom(connection, "_NET_WORKAREA"),
                        XCB_ATOM_CARDINAL, 32, 4, value);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

} // namespace

// Each pane the features bring, in the settings window at its own size,
// shows every row whole and apart from the others.
TEST(LaidOutViews, EverySettingsPaneFitsTheSettingsWindow)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    UI::SettingsWindowController& settings = composition.settingsWindow();
    const QList<Shell::Contributions::SettingsPane> panes = composition.contributions().settingsPanes();
    ASSERT_GT(panes.size(), 20);
    for (const Shell::Contributions::SettingsPane& pane : panes) {
        settings.show(Shell::SettingsPanes::id(pane.pane));
        settle();
        ASSERT_TRUE(settings.paneView());
        EXPECT_EQ(settings.window()->size(), UI::SettingsWindowController::windowSize);
        const QStringList faults = Tests::layoutFaults(*settings.paneView()->parentWidget());
        EXPECT_TRUE(faults.isEmpty()) << pane.title().toStdString() << listed(faults);
    }
}

// Every section of the panel, and its home grid with a long file name in
// the Recent Files tile, fit the panel's width.
TEST(LaidOutViews, EveryPanelSectionAndTheHomeGridFitThePanel)
{
    QTemporaryDir folders;
    ASSERT_TRUE(QDir(folders.path()).mkpath(QStringLiteral("Downloads")));
    QFile userDirs(folders.path() + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    userDirs.write("XDG_DOWNLOAD_DIR=\"" + folders.path().toUtf8() + "/Downloads\"\n");
    userDirs.close();
    const QString longName = QStringLiteral("Tessary Screenshot 2026-12-19 at 14.01.05.png");
    QFile file(folders.path() + QStringLiteral("/Downloads/") + longName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not really a picture");
    file.close();
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", folders.path().toUtf8());

    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    showEverySection(composition);
    Shell::MainPanelModel& model = composition.panel().model();

    UI::MainPanelController& controller = composition.panel().controller();
    controller.show(QRect(1200, 0, 24, 24), false);
    settle();
    ASSERT_TRUE(controller.panel());
    auto* view = controller.panel()->findChild<UI::MainPanelView*>();
    ASSERT_TRUE(view);
    const auto tileLine = [&] {
        const UI::ModuleTile* tile = view->home() ? view->home()->tile(Core::PanelSection::files) : nullptr;
        return tile ? tile->fields().status : QString();
    };
    ASSERT_TRUE(eventually([&] {
        settle();
        return tileLine() == longName;
    })) << tileLine().toStdString();
    const auto panelFaults = [&] { return Tests::layoutFaults(*controller.panel()); };
    const QStringList homeFaults = lastingFaults(panelFaults);
    EXPECT_TRUE(homeFaults.isEmpty()) << "home" << listed(homeFaults);

    const QList<Core::PanelSection> sections = model.available();
    ASSERT_GT(sections.size(), 10);
    for (Core::PanelSection section : sections) {
        model.setSection(section);
        model.setDetail(section);
        const QStringList faults = lastingFaults(panelFaults);
        EXPECT_TRUE(faults.isEmpty()) << Core::nameOf(section).toStdString() << listed(faults);
    }
}

// On a small screen with the desktop's tray along its top or its bottom,
// the panel opened from the status item stays inside the work area the tray
// leaves and clear of the status item, at its home page and at every section, a section taller than the
// room scrolling in it.
TEST(LaidOutViews, EveryPanelSectionStaysInsideTheWorkAreaAt1366x768)
{
    DisplayProcess::run(QStringLiteral("LaidOutViewsOnDisplayChild.EveryPanelSectionInsideTheWorkArea"), smallScreenVariable,
                        {QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24")});
}

TEST(LaidOutViews, EveryPanelSectionStaysInsideTheWorkAreaAt1280x720)
{
    DisplayProcess::run(QStringLiteral("LaidOutViewsOnDisplayChild.EveryPanelSectionInsideTheWorkArea"), smallScreenVariable,
                        {QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x720x24")});
}

TEST(LaidOutViewsOnDisplayChild, EveryPanelSectionInsideTheWorkArea)
{
    if (!DisplayProcess::isTheCopy(smallScreenVariable))
        GTEST_SKIP() << "Runs only in the X11 process the tests above start.";
    // The desktops' usual type, larger than Qt's own default.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    showEverySection(composition);
    Shell::MainPanelModel& model = composition.panel().model();
    UI::MainPanelController& controller = composition.panel().controller();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QList<Core::PanelSection> sections = model.available();
    ASSERT_GT(sections.size(), 10);

    for (const TrayStrip& strip : trayStrips(screen->geometry())) {
        const std::string where = QStringLiteral("%1×%2, tray at the %3: ")
                                      .arg(screen->geometry().width())
                                      .arg(screen->geometry().height())
                                      .arg(QString::fromLatin1(strip.edge))
                                      .toStdString();
        setWorkArea(strip.workArea);
        ASSERT_TRUE(eventually([&] { return screen->availableGeometry() == strip.workArea; }))
            << where << "the screen's work area stayed " << screen->availableGeometry().y() << "+"
            << screen->availableGeometry().height();
        // Shown again where it stands, at its home page: hidden and shown at
        // once, its late loss of the focus would hide it.
        controller.show(strip.icon, false);
        ASSERT_TRUE(controller.panel());
        // Where the panel may stand: 2 under the top of the work area and 8
        // inside its other edges.
        const QRect room = strip.workArea.adjusted(Shell::PanelPlacement::inset, Shell::PanelPlacement::gap,
                                                   -Shell::PanelPlacement::inset, -Shell::PanelPlacement::inset);
        const auto faultsNow = [&] {
            QStringList faults = Tests::layoutFaults(*controller.panel());
            const QRect frame = controller.panel()->frameGeometry();
            const QString placed = QStringLiteral("the panel at %1,%2 %3×%4")
                                       .arg(frame.x())
                                       .arg(frame.y())
                                       .arg(frame.width())
                                       .arg(frame.height());
            if (!room.contains(frame))
                faults.append(placed + QStringLiteral(" leaves the work area"));
            if (frame.intersects(strip.icon))
                faults.append(placed + QStringLiteral(" covers the status item"));
            return faults;
        };
        const QStringList homeFaults = lastingFaults(faultsNow);
        EXPECT_TRUE(homeFaults.isEmpty()) << where << "home" << listed(homeFaults);
        for (Core::PanelSection section : sections) {
            model.setSection(section);
            model.setDetail(section);
            const QStringList faults = lastingFaults(faultsNow);
            EXPECT_TRUE(faults.isEmpty()) << where << Core::nameOf(section).toStdString() << listed(faults);
        }
    }
}

// Each page of the main window, at the window's first size, shows every
// row whole and apart from the others.
TEST(LaidOutViews, EveryMainWindowPageFitsTheWindow)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    UI::MainWindowController& main = composition.mainWindow();
    for (Shell::MainDestination destination : Shell::MainDestinations::all()) {
        main.show(destination);
        settle();
        ASSERT_TRUE(main.detail());
        QWidget* page = main.detail()->currentPage();
        if (!page)
            continue; // the build has no feature for it
        const QStringList faults = Tests::layoutFaults(*page);
        EXPECT_TRUE(faults.isEmpty()) << Shell::MainDestinations::title(destination).toStdString() << listed(faults);
    }
}
