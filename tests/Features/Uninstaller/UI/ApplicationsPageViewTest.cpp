#include "Features/Uninstaller/UI/ApplicationsPageView.h"

#include "Features/Storage/Stage/CleanupRules.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Uninstaller/AppFootprintService.h"
#include "Features/Uninstaller/AppUpdatesTab.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Storage/Fake/FakeTrash.h"

#include "Features/Uninstaller/UninstallerFixtureHome.h"
#include "Support/ShownPicture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Features::Uninstaller;

TEST(AppUpdatesTab, TheTitleCountsOnlyWhatAFinishedCheckFound)
{
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        std::optional<QDateTime> lastChecked;
        qsizetype updates;
        const char* title;
    } cases[] = {
        {std::nullopt, 0, "Updates"},
        {std::nullopt, 3, "Updates"},
        {now, 0, "Updates"},
        {now, 3, "Updates 3"},
        {now, 12, "Updates 12"},
    };
    for (const auto& example : cases)
        EXPECT_EQ(AppUpdatesTab::title(example.lastChecked, example.updates), QString::fromLatin1(example.title)) << example.title;
}

TEST(ApplicationsPageView, FollowsTheNavigationsTabAndDrivesTheAppsFromTheToolbar)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString root = home.path();
    const QList<InstalledApp> apps{
        UninstallerFixtureHome::appAt(QStringLiteral("org.example.Beta"), QStringLiteral("Beta"), root + QStringLiteral("/Applications/Beta.AppImage")),
        UninstallerFixtureHome::appAt(QStringLiteral("org.example.alpha"), QStringLiteral("alpha"), root + QStringLiteral("/Applications/alpha.AppImage")),
    };
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeAppQuit quit;
    Platform::Fake::FakeTrash trash;
    UninstallerService service({[apps] { return apps; }, [](const InstalledApp&) { return QList<AppLeftover>{}; }, {}, running, quit, trash});
    AppFootprintService footprints([](const InstalledApp& app, const std::function<bool()>&) {
        AppLeftover bundle = AppLeftover::at(app.path, AppLeftover::Kind::application);
        bundle.bytes = app.name == QStringLiteral("Beta") ? 100 : 900;
        return std::optional(AppFootprint::aggregate(app.desktopID, std::nullopt, {bundle}, 0));
    });
    Features::Storage::CleanupStage stage(Features::Storage::CleanupRules(root, {}, {}, {}));
    AppUpdatesTab updates;
    Shell::MainWindowNavigation navigation({});
    navigation.setApplicationsTab(Shell::ApplicationsTab::updates);

    ApplicationsPageView page({service, footprints, stage, {}, {}, {}}, {}, updates, navigation);
    EXPECT_EQ(page.tab(), Shell::ApplicationsTab::updates) << "the page opens on the navigation's tab";
    EXPECT_EQ(page.tabs()->currentIndex(), 1);
    EXPECT_FALSE(page.toolbarItems().at(1)->isVisibleTo(page.toolbarItems().at(1)->parentWidget()))
        << "the Apps tab's tools are out of the Updates tab's toolbar";
    EXPECT_TRUE(page.updatesView()->findChild<QLabel*>()) << "an empty state until a checker fills the tab";

    updates.setResults(QDateTime::currentDateTime(), 3);
    EXPECT_EQ(page.tabs()->tabText(1), QStringLiteral("Updates 3"));
    updates.setView([](QWidget* parent) {
        auto* view = new QWidget(parent);
        view->setObjectName(QStringLiteral("checker"));
        view->setWindowTitle(QStringLiteral("Checked just now"));
        return view;
    });
    EXPECT_EQ(page.updatesView()->objectName(), QStringLiteral("checker"));
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Checked just now")) << "the shown tab's subtitle";

    page.tabs()->setCurrentIndex(0);
    EXPECT_EQ(navigation.applicationsTab(), Shell::ApplicationsTab::apps) << "the switch writes the navigation";
    ASSERT_TRUE(QTest::qWaitFor([&] { return footprints.footprints().size() == 2 && !footprints.isMeasuring(); }, 5000));
    EXPECT_EQ(page.windowTitle(), QStringLiteral("2 apps"));
    QTreeWidget* list = page.apps()->list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(list->topLevelItem(0)->text(0).startsWith(QStringLiteral("alpha"))) << "by size first";
    page.orderPicker()->setCurrentIndex(1);
    EXPECT_TRUE(list->topLevelItem(0)->text(0).startsWith(QStringLiteral("Beta"))) << "by name: the service's order";
    page.searchField()->setText(QStringLiteral("ALP"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    page.apps()->choose(apps[1].path);

    navigation.setApplicationsTab(Shell::ApplicationsTab::updates);
    EXPECT_EQ(page.tabs()->currentIndex(), 1) << "another feature opening a tab moves the switch";
    navigation.setApplicationsTab(Shell::ApplicationsTab::apps);
    EXPECT_TRUE(page.searchField()->text().isEmpty()) << "the Apps tab comes back as it first showed";
    EXPECT_EQ(page.orderPicker()->currentIndex(), 0);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(page.apps()->selectedApp()->desktopID, QStringLiteral("org.example.alpha")) << "nothing chosen: the first row";
    EXPECT_TRUE(page.toolbarItems().at(1)->isVisibleTo(page.toolbarItems().at(1)->parentWidget()));
    {
        // As the main window shows it: the tools in its toolbar, which keeps them.
        QMainWindow window;
        QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar"));
        for (QWidget* item : page.toolbarItems())
            toolbar->addWidget(item);
        window.setCentralWidget(&page);
        window.setWindowTitle(QStringLiteral("Applications \u2014 ") + page.windowTitle());
        shownPicture(window, {1000, 600}, QStringLiteral("applications-apps-measured.png"));
        window.takeCentralWidget();
    }
}
