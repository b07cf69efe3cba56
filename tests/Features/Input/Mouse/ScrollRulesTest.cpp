#include "Features/Input/Mouse/InvertScrollRule.h"
#include "Features/Input/Mouse/LinearScrollRule.h"
#include "Features/Input/Mouse/SmoothScrollAnimator.h"
#include "Features/Input/InputEvents.h"

#include <gtest/gtest.h>

using namespace Features::Input;
using Core::InputDecision;
using InputEvents::wheel;

namespace {

Core::InputEvent gesture()
{
    Core::InputEvent event = wheel(2, 1);
    event.scroll.isContinuous = true;
    event.scroll.momentumPhase = 1;
    return event;
}

Core::InputEvent fractional(double fixedY)
{
    Core::InputEvent event = wheel(0);
    event.scroll.fixedY = fixedY;
    return event;
}

int64_t totalOfRun(SmoothScrollAnimator& animator, double from)
{
    int64_t total = 0;
    for (double now = from; animator.isActive; now += 1.0 / 120)
        total += animator.step(now).dy;
    return total;
}

} // namespace

TEST(ScrollRules, InvertAndLinearChangeWheelsButNeverGestures)
{
    const InvertScrollRule invert;
    const LinearScrollRule linear{.lines = 3};
    EXPECT_EQ(invert.decide(gesture()), InputDecision::pass());
    EXPECT_EQ(linear.decide(gesture()), InputDecision::pass());
    EXPECT_EQ(invert.decide(wheel(-1, 2)), InputDecision::modify(wheel(1, -2)));

    struct Case {
        Core::InputEvent in;
        Core::InputEvent out;
    };
    for (const Case& c : {Case{wheel(7), wheel(3)}, Case{fractional(-0.2), wheel(-3)}, Case{wheel(0, -4), wheel(0, -3)}})
        EXPECT_EQ(linear.decide(c.in), InputDecision::modify(c.out));
    EXPECT_EQ(linear.decide(wheel(3)), InputDecision::pass()) << "already linear";
    EXPECT_EQ(linear.decide(ScrollWheel::inverted(wheel(-1))), InputDecision::modify(wheel(3)))
        << "inverted then linear: exactly the lines, the other way";
}

TEST(SmoothScrollAnimator, RunsAddUpExactlyAndANotchMidRunCarriesTheRest)
{
    for (double pixels : {10.0, 40.0, -25.0}) {
        SmoothScrollAnimator animator;
        animator.add(pixels, 0, 100);
        EXPECT_EQ(totalOfRun(animator, 100), int64_t(pixels));
    }
    SmoothScrollAnimator animator;
    animator.add(40, 0, 0);
    int64_t sent = 0;
    for (double now = 0; now < 0.05; now += 1.0 / 120)
        sent += animator.step(now).dy;
    ASSERT_GT(sent, 0);
    ASSERT_LT(sent, 40);
    animator.add(40, 0, 0.05);
    EXPECT_DOUBLE_EQ(animator.totalY, 80.0 - double(sent));
    EXPECT_EQ(sent + totalOfRun(animator, 0.05), 80);
    EXPECT_EQ(animator.step(1), SmoothScrollAnimator::Step{}) << "idle after the run";
}
