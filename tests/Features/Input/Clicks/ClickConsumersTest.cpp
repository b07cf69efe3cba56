#include "Features/Input/Clicks/ClickTargets.h"
#include "Features/Input/Clicks/TaskBarClickConsumer.h"
#include "Features/Input/Clicks/TaskBarClickPlan.h"
#include "Platform/Input/ModifierFlags.h"
#include "Support/Eventually.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Features::Input;
using Core::InputDecision;
using Core::InputEventKind;

namespace {

Core::InputEvent click(InputEventKind kind, QPointF at, uint64_t flags = 0)
{
    Core::InputEvent event;
    event.kind = kind;
    event.location = at;
    event.flags = flags;
    event.frontmostDesktopID = QStringLiteral("org.example.Editor");
    return event;
}

// A consumer whose question answers after `delay` with an action counting
// its runs, run at once in place of the thread pool. Its deadline is long
// unless a test asks for the real one.
struct ClickRig {
    QObject runLoop;
    std::atomic<int> asked{0};
    std::atomic<int> answered{0};
    std::atomic<int> ran{0};
    std::chrono::milliseconds delay{0};
    std::chrono::milliseconds deadline{5000};
    bool answers = true;
    std::shared_ptr<DeadlineClickConsumer> consumer;

    template <typename Consumer> void make()
    {
        consumer = std::make_shared<Consumer>(
            [this](QPointF, const std::optional<QString>&) -> std::optional<DeadlineClickConsumer::Action> {
                ++asked;
                std::this_thread::sleep_for(delay);
                ++answered;
                if (!answers)
                    return std::nullopt;
                return DeadlineClickConsumer::Action([this] { ++ran; });
            },
            [](DeadlineClickConsumer::Action action) { action(); }, deadline);
        consumer->attach({&runLoop, [](const Core::SyntheticInput&) {}});
        consumer->setAreas({QRectF(0, 0, 100, 40)});
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(DeadlineClickConsumer, SwallowsAPressAndItsReleaseOnlyWhenAnActionComesInTime)
{
    struct Case {
        const char* name;
        QPointF at;
        std::chrono::milliseconds delay;
        bool answers;
        bool swallowed;
        int asked;
    };
    const Case cases[] = {
        {"inside, answered at once", {10, 10}, std::chrono::milliseconds(0), true, true, 1},
        {"on the maximum edge: outside", {100, 10}, std::chrono::milliseconds(0), true, false, 0},
        {"outside: never asked", {300, 300}, std::chrono::milliseconds(0), true, false, 0},
        {"no action", {10, 10}, std::chrono::milliseconds(0), false, false, 1},
        {"answered after the deadline", {10, 10}, std::chrono::milliseconds(300), true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickRig rig;
        rig.delay = c.delay;
        rig.answers = c.answers;
        if (c.delay > std::chrono::milliseconds(0))
            rig.deadline = TaskBarClickConsumer::deadline;
        rig.make<TaskBarClickConsumer>();
        const InputDecision expected = c.swallowed ? InputDecision::drop() : InputDecision::pass();
        EXPECT_EQ(rig.consumer->decide(click(InputEventKind::leftDown, c.at)), expected);
        EXPECT_EQ(rig.consumer->decide(click(InputEventKind::leftUp, {500, 500})), expected); // wherever it is
        EXPECT_EQ(rig.consumer->decide(click(InputEventKind::leftUp, c.at)), InputDecision::pass());
        EXPECT_TRUE(eventually([&] { return rig.answered == rig.asked; })) << "a late answer has come";
        EXPECT_EQ(rig.asked, c.asked);
        EXPECT_EQ(rig.ran, c.swallowed ? 1 : 0); // a late action never runs
    }
}

TEST(DeadlineClickConsumer, ADetachedConsumerPassesPressesButStillSwallowsTheReleaseOfOneItTook)
{
    ClickRig rig;
    rig.make<TaskBarClickConsumer>();
    EXPECT_EQ(rig.consumer->decide(click(InputEventKind::leftDown, {10, 10})), InputDecision::drop());
    rig.consumer->detach();
    EXPECT_EQ(rig.consumer->decide(click(InputEventKind::leftUp, {10, 10})), InputDecision::drop());
    EXPECT_EQ(rig.consumer->decide(click(InputEventKind::leftDown, {10, 10})), InputDecision::pass());

    rig.consumer->setAreas({}); // not attached: nothing is scheduled, the old areas stay
    rig.consumer->attach({&rig.runLoop, [](const Core::SyntheticInput&) {}});
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.consumer->decide(click(InputEventKind::leftDown, {10, 10})), InputDecision::drop());
}

TEST(TaskBarClickConsumer, TakesAClickWithAltHeld)
{
    ClickRig taskBar;
    taskBar.make<TaskBarClickConsumer>();
    EXPECT_EQ(taskBar.consumer->decide(click(InputEventKind::leftDown, {10, 10}, ModifierFlags::option)),
              InputDecision::drop());
}

TEST(ClickTargets, TaskBarButtonsGiveAreasAndTheButtonUnderAPoint)
{
    const QList<Platform::TaskBarButton> buttons{
        {1, 10, QRect(0, 560, 48, 40), false},
        {2, 10, QRect(0, 560, 48, 40), false}, // grouped: the same button
        {3, 20, QRect(48, 560, 48, 40), false},
        {4, 30, QRect(), false},                // unpublished
    };
    EXPECT_EQ(ClickTargets::taskBarAreas(buttons), (QList<QRectF>{QRectF(0, 560, 48, 40), QRectF(48, 560, 48, 40)}));
    EXPECT_EQ(ClickTargets::taskBarButtonAt({47.5, 570}, buttons)->window, 1u);
    EXPECT_EQ(ClickTargets::taskBarButtonAt({48, 570}, buttons)->pid, 20);
    EXPECT_FALSE(ClickTargets::taskBarButtonAt({10, 600}, buttons));
}

TEST(TaskBarClickPlan, OnlyTheFrontAppsButtonActsAndEachActionPicksItsWindows)
{
    using Platform::TaskBarButton;
    const QRect editorButton(0, 560, 48, 40);
    const QList<TaskBarButton> threeShown{{1, 10, editorButton}, {2, 10, editorButton}, {3, 20, QRect(48, 560, 48, 40)},
                                          {4, 10, editorButton}};
    const QList<TaskBarButton> oneShown{{1, 10, editorButton, true}, {2, 10, editorButton}};
    const QList<TaskBarButton> noneShown{{1, 10, editorButton, true}, {2, 10, editorButton, true}};
    struct Case {
        const char* name;
        QList<TaskBarButton> buttons;
        QPointF at;
        std::optional<qint32> front;
        TaskBarClickAction action;
        std::optional<TaskBarClickPlan> plan;
    };
    const Case cases[] = {
        {"minimise every shown window", threeShown, {10, 570}, 10, TaskBarClickAction::minimise,
         TaskBarClickPlan{10, {1, 2, 4}, std::nullopt}},
        {"all minimised: the top one back", noneShown, {10, 570}, 10, TaskBarClickAction::minimise,
         TaskBarClickPlan{10, {}, 1}},
        {"hide never brings one back", noneShown, {10, 570}, 10, TaskBarClickAction::hide,
         TaskBarClickPlan{10, {}, std::nullopt}},
        {"cycle raises the back-most shown", threeShown, {10, 570}, 10, TaskBarClickAction::cycle,
         TaskBarClickPlan{10, {}, 4}},
        {"cycle with one shown does nothing", oneShown, {10, 570}, 10, TaskBarClickAction::cycle,
         TaskBarClickPlan{10, {}, std::nullopt}},
        {"another app's button", threeShown, {60, 570}, 10, TaskBarClickAction::minimise, std::nullopt},
        {"no app in front", threeShown, {10, 570}, std::nullopt, TaskBarClickAction::minimise, std::nullopt},
        {"between buttons", threeShown, {10, 500}, 10, TaskBarClickAction::minimise, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TaskBarClickPlan::make(c.at, c.buttons, c.front, c.action), c.plan);
    }
    EXPECT_EQ(TaskBarClickActions::fromName(QStringLiteral("cycle")), TaskBarClickAction::cycle);
    EXPECT_EQ(TaskBarClickActions::fromName(QStringLiteral("shrink")), TaskBarClickAction::minimise);
}
