#include "Support/Eventually.h"
#include "UI/Panel/OnScreenState.h"
#include "UI/Panel/OnScreenWatcher.h"

#include <QExposeEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using Action = UI::OnScreenState::Action;

TEST(OnScreenState, BeginAndEndAlternateWithTheWindowsVisibility)
{
    struct Step {
        const char* what;
        bool hasWindow;
        bool closing;
        bool visible;
        bool exposed;
        Action expected;
    };
    UI::OnScreenState state;
    for (const Step& step : {
             Step{"in a hidden window", true, false, false, false, Action::none},
             Step{"shown but not exposed yet", true, false, true, false, Action::none},
             Step{"exposed", true, false, true, true, Action::begin},
             Step{"exposed again", true, false, true, true, Action::none},
             Step{"covered by other windows", true, false, true, false, Action::end},
             Step{"uncovered", true, false, true, true, Action::begin},
             Step{"closing while still visible", true, true, true, true, Action::end},
             Step{"hidden after closing", true, false, false, false, Action::none},
             Step{"shown again", true, false, true, true, Action::begin},
             Step{"taken out of its window", false, false, false, false, Action::end},
             Step{"out of any window again", false, false, false, false, Action::none},
         }) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(state.reassess(step.hasWindow, step.closing, step.visible, step.exposed), step.expected);
    }
    EXPECT_EQ(state.dismantle(), Action::none);
    state.settle(true);
    EXPECT_EQ(state.dismantle(), Action::end);
    EXPECT_EQ(state.dismantle(), Action::none);
}

namespace {

class OnScreenWatcherTest : public testing::Test {
protected:
    OnScreenWatcherTest()
    {
        window.resize(200, 120);
        view = new QWidget(&window);
        watcher = new UI::OnScreenWatcher(view, [this] { log += 'b'; }, [this] { log += 'e'; });
    }

    void show(QWidget& widget)
    {
        widget.show();
        ASSERT_TRUE(eventually([&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); }));
    }

    QWidget window;
    QWidget* view = nullptr;
    UI::OnScreenWatcher* watcher = nullptr;
    std::string log;
};

} // namespace

TEST_F(OnScreenWatcherTest, ShowingAndHidingThePanelBeginsAndEndsOnceEach)
{
    EXPECT_EQ(log, "");
    show(window);
    EXPECT_EQ(log, "b");
    window.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, "be");
    show(window);
    EXPECT_EQ(log, "beb");

    // Repeated expose events without a change run nothing.
    for (int i = 0; i < 3; ++i) {
        QExposeEvent expose(QRegion(0, 0, 200, 120));
        QCoreApplication::sendEvent(window.windowHandle(), &expose);
    }
    EXPECT_EQ(log, "beb");
}

TEST_F(OnScreenWatcherTest, ClosingWhileVisibleEnds)
{
    show(window);
    window.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, "be");
    EXPECT_FALSE(watcher->isActive());
}

TEST_F(OnScreenWatcherTest, LeavingTheWindowEndsAndAnotherShownWindowKeepsItActive)
{
    show(window);
    QWidget other;
    other.resize(100, 100);
    show(other);
    view->setParent(&other);
    EXPECT_EQ(log, "b");
    EXPECT_TRUE(watcher->isActive());

    QWidget hidden;
    view->setParent(&hidden);
    EXPECT_EQ(log, "be");
    view->setParent(nullptr); // a window of its own, not shown
    EXPECT_EQ(log, "be");
    view->setParent(&window);
    EXPECT_EQ(log, "beb");
}

TEST_F(OnScreenWatcherTest, AContainerMovedOutOfTheWindowTakesTheViewWithIt)
{
    auto* container = new QWidget(&window);
    view->setParent(container);
    show(window);
    EXPECT_EQ(log, "b");

    QWidget hidden;
    container->setParent(&hidden);
    EXPECT_EQ(log, "be");
    container->setParent(&window);
    EXPECT_EQ(log, "beb");
}

TEST_F(OnScreenWatcherTest, NewActionsRunOnlyFromTheNextChange)
{
    show(window);
    watcher->setActions([this] { log += 'B'; }, [this] { log += 'E'; });
    EXPECT_EQ(log, "b");
    window.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, "bE");
}

TEST_F(OnScreenWatcherTest, GoingAwayWhileActiveEndsExactlyOnce)
{
    show(window);
    delete watcher;
    EXPECT_EQ(log, "be");
    window.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, "be");

    auto* idle = new UI::OnScreenWatcher(view, [this] { log += 'b'; }, [this] { log += 'e'; });
    delete idle;
    EXPECT_EQ(log, "be");
}
