#include "Shell/Contributions.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"
#include "UI/Kit/SidebarSplitView.h"
#include "UI/MainWindow/MainDetailView.h"
#include "UI/MainWindow/MainSidebarView.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowController.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using D = Shell::MainDestination;
using Page = Shell::Contributions::Page;

// Pages whose contributed hooks record every call in order.
class MainWindowControllerTest : public ::testing::Test {
protected:
    MainWindowControllerTest()
    {
        auto record = [this](const char* name) { return [this, name] { calls << QString::fromLatin1(name); }; };
        const auto startProcesses = [this] { calls << QStringLiteral("startProcesses %1").arg(2); };
        contributions.add(Page{D::system, {}, startProcesses, record("stopProcesses")});
        contributions.add(Page{D::processes, {}, startProcesses, record("stopProcesses")});
        contributions.add(Page{.destination = D::health, .start = record("healthCheck"), .startsAgainWhenShown = true});
        contributions.add(Page{.destination = D::applications, .start = record("loadApps"), .startsAgainWhenShown = true,
                               .cancel = record("cancelFootprint")});
        contributions.add(Page{D::aiUsage, {}, record("startUsage"), record("stopUsage")});
        contributions.add(Page{.destination = D::space, .cancel = record("cancelSpaceScan")});
        contributions.add(Page{.destination = D::storage, .cancel = record("cancelScan")});
        contributions.add(Page{.destination = D::speedTest, .cancel = record("cancelSpeedTest")});
    }

    UI::MainWindowController::Hooks hooks()
    {
        UI::MainWindowController::Hooks hooks;
        hooks.collapsedGroups = {[this] { return storedGroups; }, [this](const QStringList& groups) { storedGroups = groups; }};
        hooks.openSettings = [this](const std::optional<QString>& pane) { settingsOpened << pane.value_or(QStringLiteral("(last)")); };
        hooks.windowOpened = [this](QWidget*) { calls << QStringLiteral("opened"); };
        hooks.windowClosed = [this](QWidget*) { calls << QStringLiteral("closed"); };
        hooks.pagesClosed = [this] { ++pagesClosed; };
        return hooks;
    }

    std::unique_ptr<UI::MainWindowController> makeController()
    {
        auto controller = std::make_unique<UI::MainWindowController>(contributions, hooks());
        controller->onConsumersChanged = [this] { ++consumerChanges; };
        return controller;
    }

    Shell::Contributions contributions;
    QStringList storedGroups;
    QStringList calls;
    QStringList settingsOpened;
    int consumerChanges = 0;
    int pagesClosed = 0;
};

} // namespace

TEST_F(MainWindowControllerTest, FirstShowOpensSystemAtItsSize)
{
    auto controller = makeController();
    EXPECT_FALSE(controller->showsSystem());
    controller->show();
    ASSERT_TRUE(controller->window());
    EXPECT_EQ(controller->entered(), Shell::MainDestination::system);
    EXPECT_TRUE(controller->showsSystem());
    EXPECT_EQ(controller->window()->width(), 1040);
    EXPECT_GE(controller->window()->height(), 680);
    EXPECT_LE(controller->window()->height(), 800);
    EXPECT_EQ(controller->window()->minimumSize(), QSize(820, 500));
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("System"));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("opened"), QStringLiteral("startProcesses 2")}));
    EXPECT_EQ(consumerChanges, 1);
}

TEST_F(MainWindowControllerTest, WindowHeightFollowsTheVisibleHeightWithinLimits)
{
    EXPECT_EQ(UI::MainWindowController::initialHeight(700), 680);
    EXPECT_EQ(UI::MainWindowController::initialHeight(800), 740);
    EXPECT_EQ(UI::MainWindowController::initialHeight(1000), 800);
    EXPECT_EQ(UI::MainWindowController::initialHeight(std::nullopt), 680);
}

TEST_F(MainWindowControllerTest, ShowingTheSamePageAgainRerunsItsRefreshOnly)
{
    auto controller = makeController();
    controller->show(Shell::MainDestination::health);
    controller->show(Shell::MainDestination::health);
    EXPECT_EQ(calls.count(QStringLiteral("healthCheck")), 2);
    EXPECT_EQ(consumerChanges, 1);
}

TEST_F(MainWindowControllerTest, SidebarClickEntersThePageOnALaterTurn)
{
    auto controller = makeController();
    controller->show();
    calls.clear();
    UI::MainSidebarView* sidebar = qobject_cast<UI::MainSidebarView*>(controller->window()->split()->sidebar());
    ASSERT_TRUE(sidebar);
    sidebar->list()->setCurrentItem(sidebar->itemFor(Shell::MainDestination::processes));
    EXPECT_EQ(controller->entered(), Shell::MainDestination::system);
    ASSERT_TRUE(eventually([&] { return controller->entered() == Shell::MainDestination::processes; }));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("stopProcesses"), QStringLiteral("startProcesses 2")}));
    EXPECT_EQ(consumerChanges, 2);
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("Processes"));
}

TEST_F(MainWindowControllerTest, ClosingLeavesThePageAndCancelsLongWork)
{
    auto controller = makeController();
    controller->show(Shell::MainDestination::aiUsage);
    calls.clear();
    controller->window()->close();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("closed"), QStringLiteral("stopUsage"), QStringLiteral("cancelScan"),
                                  QStringLiteral("cancelFootprint"), QStringLiteral("cancelSpaceScan"),
                                  QStringLiteral("cancelSpeedTest")}));
    EXPECT_FALSE(controller->entered());
    EXPECT_FALSE(controller->showsSystem());
    EXPECT_EQ(consumerChanges, 2);

    calls.clear();
    controller->show();
    EXPECT_EQ(controller->entered(), Shell::MainDestination::aiUsage);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("opened"), QStringLiteral("startUsage")}));
}

TEST_F(MainWindowControllerTest, ShowingAPageOfACollapsedGroupExpandsIt)
{
    storedGroups = {QStringLiteral("Disk"), QStringLiteral("Tools")};
    auto controller = makeController();
    controller->show();
    UI::MainSidebarView* sidebar = qobject_cast<UI::MainSidebarView*>(controller->window()->split()->sidebar());
    EXPECT_FALSE(sidebar->groupItem(QStringLiteral("Storage"))->isExpanded());
    controller->show(Shell::MainDestination::find);
    EXPECT_TRUE(sidebar->groupItem(QStringLiteral("Storage"))->isExpanded());
    EXPECT_EQ(sidebar->list()->currentItem(), sidebar->itemFor(Shell::MainDestination::find));
    EXPECT_EQ(storedGroups, QStringList{QStringLiteral("Tools")});

    sidebar->groupItem(QStringLiteral("Developer"))->setExpanded(false);
    EXPECT_EQ(storedGroups, (QStringList{QStringLiteral("Developer"), QStringLiteral("Tools")}));
}

TEST_F(MainWindowControllerTest, SettingsButtonFollowsThePage)
{
    struct Case {
        Shell::MainDestination page;
        QString help;
        QString pane;
    } cases[] = {
        {Shell::MainDestination::compress, QStringLiteral("Opens Tessary's settings on Files and Disks"), QStringLiteral("disks")},
        {Shell::MainDestination::system, QStringLiteral("Opens Tessary's settings on System"), QStringLiteral("network")},
        {Shell::MainDestination::health, QStringLiteral("Opens Tessary's settings on Notifications"), QStringLiteral("alerts")},
        {Shell::MainDestination::snippets, QStringLiteral("Opens Tessary's settings on Snippets"), QStringLiteral("snippets")},
        {Shell::MainDestination::automation, QStringLiteral("Opens Tessary's settings"), QStringLiteral("(last)")},
    };
    auto controller = makeController();
    controller->show();
    UI::MainSidebarView* sidebar = qobject_cast<UI::MainSidebarView*>(controller->window()->split()->sidebar());
    for (const Case& c : cases) {
        controller->show(c.page);
        EXPECT_EQ(sidebar->settingsButton()->toolTip(), c.help);
        sidebar->settingsButton()->click();
        EXPECT_EQ(settingsOpened.last(), c.pane);
    }
}

TEST_F(MainWindowControllerTest, SidebarKeepsItsWidthLimitsAndTheToggleLeadsTheToolbar)
{
    auto controller = makeController();
    controller->show();
    UI::SidebarSplitView* split = controller->window()->split();
    EXPECT_EQ(split->sidebar()->minimumWidth(), 200);
    EXPECT_EQ(split->sidebar()->maximumWidth(), 260);
    EXPECT_EQ(split->content()->minimumWidth(), 420);
    const QList<QAction*> items = controller->window()->toolbar()->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0], split->toggleSidebarAction());
    EXPECT_TRUE(items[1]->isSeparator());

    contributions.add(Page{D::environment, [] { return Shell::MainPage{new QWidget, {new QToolButton}}; }});
    controller->show(Shell::MainDestination::environment);
    const QList<QAction*> pageItems = controller->window()->toolbar()->actions();
    ASSERT_EQ(pageItems.size(), 3);
    EXPECT_EQ(pageItems[0], split->toggleSidebarAction());

    split->toggleSidebarAction()->trigger();
    EXPECT_FALSE(split->isSidebarVisible());
    split->toggleSidebarAction()->trigger();
    EXPECT_TRUE(split->isSidebarVisible());
}

TEST_F(MainWindowControllerTest, EditingKeysReachTheFocusedField)
{
    auto controller = makeController();
    contributions.add(Page{D::find, [] {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("field"));
        return Shell::MainPage{field, {}};
    }});
    controller->show(Shell::MainDestination::find);
    auto* field = controller->window()->findChild<QLineEdit*>(QStringLiteral("field"));
    ASSERT_TRUE(field);
    QApplication::setActiveWindow(controller->window());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("hello"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), QStringLiteral("hello"));
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(field->text().isEmpty());
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("hellohello"));
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("hello"));

    QStringList menus;
    for (QAction* menu : controller->window()->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Tessary"), QStringLiteral("Edit"), QStringLiteral("View"), QStringLiteral("Window")}));

    QAction* settings = nullptr;
    for (QAction* item : controller->window()->menuBar()->actions().first()->menu()->actions()) {
        if (item->text() == QStringLiteral("Settings…"))
            settings = item;
    }
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings->trigger();
    EXPECT_EQ(settingsOpened, QStringList{QStringLiteral("(last)")});
}

// Pictures for `make screenshots`; what the pages show is tested above.
TEST_F(MainWindowControllerTest, RendersOffscreenForScreenshots)
{
    if (qEnvironmentVariable("TESSARY_SCREENSHOTS").isEmpty())
        GTEST_SKIP() << "Pictures are made by make screenshots.";
    auto controller = makeController();
    for (Shell::MainDestination page : {Shell::MainDestination::system, Shell::MainDestination::find, Shell::MainDestination::servers}) {
        controller->show(page);
        QApplication::processEvents();
        const QImage image = shownPicture(*controller->window(), QSize(),
                                          QStringLiteral("main-window-") + Shell::MainDestinations::rawValue(page) + QStringLiteral(".png"));
        EXPECT_EQ(image.width(), 1040);
    }
}

TEST_F(MainWindowControllerTest, ThePagesOwnWindowTitleIsTheWindowsSubtitle)
{
    QPointer<QWidget> page;
    contributions.add(Page{.destination = D::activity, .make = [&page] {
        page = new QWidget;
        return Shell::MainPage{page, {}};
    }});
    auto controller = makeController();
    controller->show(D::activity);
    ASSERT_TRUE(page);
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("Cleanup History"));
    page->setWindowTitle(QStringLiteral("12 MB given back"));
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("Cleanup History \u2014 12 MB given back"));
    controller->show(D::processes);
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("Processes")) << "another page brings its own";
}

// A closed window keeps no page, and what its pages freed is let go once the
// page has gone, the window with it; shown again, it is built where the
// person left it, with its page.
TEST_F(MainWindowControllerTest, ClosingDropsThePageAndLetsItsMemoryGo)
{
    auto controller = makeController();
    controller->show(Shell::MainDestination::storage);
    QPointer<QWidget> page = controller->detail()->currentPage();
    ASSERT_TRUE(page);
    const QRect moved(QPoint(40, 30), QSize(900, 600));
    controller->window()->setGeometry(moved);
    controller->window()->split()->toggleSidebar();
    const QRect left = controller->window()->geometry();

    QPointer<QWidget> window = controller->window();
    window->close();
    EXPECT_FALSE(controller->detail()->currentPage());
    EXPECT_TRUE(eventually([&] { return pagesClosed == 1 && !page && !window; }));
    EXPECT_FALSE(controller->window());

    controller->show();
    ASSERT_TRUE(controller->detail()->currentPage());
    EXPECT_EQ(controller->window()->windowTitle(), Shell::MainDestinations::title(Shell::MainDestination::storage));
    EXPECT_EQ(controller->window()->geometry(), left);
    EXPECT_FALSE(controller->window()->split()->isSidebarVisible());
}
