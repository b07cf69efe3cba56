#include "App/Composition.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/EnumNames.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainDestination.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "Shell/Settings/SettingsPanes.h"
#include "Support/Eventually.h"
#include "Support/LayoutFaults.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TemporaryHome.h"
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
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    QList<Core::PanelSectionPreference> everything;
    for (Core::PanelSection section : Core::allCases<Core::PanelSection>())
        everything.append({section, true});
    composition.defaults().setPanelSections(everything);
    Shell::MainPanelModel& model = composition.panel().model();
    model.reload();
    composition.launcher().reconcile();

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
    // A shown panel takes its new size when the display answers, which under
    // load can be after the events of the change are done: a fault must last.
    const auto lastingFaults = [&] {
        QStringList faults;
        eventually([&] {
            settle();
            faults = Tests::layoutFaults(*controller.panel());
            return faults.isEmpty();
        });
        return faults;
    };
    const QStringList homeFaults = lastingFaults();
    EXPECT_TRUE(homeFaults.isEmpty()) << "home" << listed(homeFaults);

    const QList<Core::PanelSection> sections = model.available();
    ASSERT_GT(sections.size(), 10);
    for (Core::PanelSection section : sections) {
        model.setSection(section);
        model.setDetail(section);
        const QStringList faults = lastingFaults();
        EXPECT_TRUE(faults.isEmpty()) << Core::nameOf(section).toStdString() << listed(faults);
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
