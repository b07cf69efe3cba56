#include "Features/Input/Mouse/ButtonShortcutRule.h"
#include "Features/Input/Mouse/ClickFilterRule.h"
#include "Features/Input/Mouse/SideButtonRule.h"
#include "Features/Input/InputEvents.h"
#include "Features/Input/Mouse/MouseTrigger.h"

#include <gtest/gtest.h>

using namespace Features::Input;
using Core::InputDecision;
using Core::InputEventKind;
using InputEvents::button;

TEST(ButtonShortcutRule, PressesTheBoundKeysAndLimitsAHeldTilt)
{
    ButtonShortcutRule rule;
    const Core::GlobalShortcut commandShiftT{17, Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::shiftKey, "t"};
    rule.bindings = {{MouseTrigger::middle, commandShiftT}, {MouseTrigger::wheelLeft, commandShiftT}};
    const InputDecision keys = InputDecision::replace({Core::SyntheticInput::keyPress(17, 0x120000)});
    EXPECT_EQ(rule.decide(button(InputEventKind::otherDown, 2)), keys);
    EXPECT_EQ(rule.decide(button(InputEventKind::otherUp, 2)), InputDecision::drop());
    EXPECT_EQ(rule.decide(button(InputEventKind::otherDown, 3)), InputDecision::pass()) << "unbound";
    EXPECT_EQ(rule.decide(button(InputEventKind::otherUp, 3)), InputDecision::pass());

    int presses = 0;
    for (int ms = 0; ms < 1000; ms += 50) {
        const InputDecision decision = rule.decide(InputEvents::wheel(0, 1, ms));
        presses += decision == keys;
        EXPECT_TRUE(decision == keys || decision == InputDecision::drop()) << ms;
    }
    EXPECT_EQ(presses, 4) << "at 0, 300, 600 and 900 ms";
    EXPECT_EQ(rule.decide(InputEvents::wheel(1, 1, 2000)), InputDecision::pass()) << "diagonal";
    EXPECT_EQ(rule.decide(InputEvents::wheel(0, -1, 2000)), InputDecision::pass()) << "unbound direction";
    Core::InputEvent swipe = InputEvents::wheel(0, 1, 3000);
    swipe.scroll.isContinuous = true;
    swipe.scroll.phase = 1;
    EXPECT_EQ(rule.decide(swipe), InputDecision::pass());
}

TEST(SideButtonRule, GoesBackAndForwardOutsideTheAppsLeftOut)
{
    SideButtonRule rule;
    rule.excludedDesktopIDs = {QStringLiteral("org.example.Game")};
    const auto back = InputDecision::replace({Core::SyntheticInput::keyPress(123, 0x80000)});
    const auto forward = InputDecision::replace({Core::SyntheticInput::keyPress(124, 0x80000)});
    EXPECT_EQ(rule.decide(button(InputEventKind::otherDown, 3, 0, "org.example.Browser")), back);
    EXPECT_EQ(rule.decide(button(InputEventKind::otherUp, 3)), InputDecision::drop());
    EXPECT_EQ(rule.decide(button(InputEventKind::otherDown, 4)), forward) << "no app known still converts";
    EXPECT_EQ(rule.decide(button(InputEventKind::otherUp, 4)), InputDecision::drop());
    EXPECT_EQ(rule.decide(button(InputEventKind::otherDown, 3, 0, "org.example.Game")), InputDecision::pass());
    EXPECT_EQ(rule.decide(button(InputEventKind::otherUp, 3)), InputDecision::pass());
    EXPECT_EQ(rule.decide(button(InputEventKind::otherDown, 2)), InputDecision::pass());
}

TEST(ClickFilterRule, SwallowsAMouseBounceWithItsReleaseButNeverTheTouchpad)
{
    FingerState reading{true, 0, false};
    ClickFilterRule rule;
    rule.fingers = [&reading] { return reading; };
    const auto step = [&rule](InputEventKind kind, double ms) { return rule.decide(button(kind, 0, ms)).kind(); };
    using C = InputDecision::Case;
    EXPECT_EQ(step(InputEventKind::leftUp, 0), C::pass) << "a release whose press was not seen is recorded";
    EXPECT_EQ(step(InputEventKind::leftDown, 40), C::drop);
    EXPECT_EQ(step(InputEventKind::leftUp, 45), C::drop);
    EXPECT_EQ(step(InputEventKind::leftDown, 50), C::drop) << "measured from the last real release";
    EXPECT_EQ(step(InputEventKind::leftUp, 55), C::drop);
    EXPECT_EQ(step(InputEventKind::rightDown, 56), C::pass) << "buttons are counted apart";
    EXPECT_EQ(step(InputEventKind::leftDown, 60), C::pass) << "exactly the threshold";
    EXPECT_EQ(step(InputEventKind::leftUp, 100), C::pass);
    for (FingerState touch : {FingerState{true, 1, false}, FingerState{false, 0, false}}) {
        reading = touch;
        EXPECT_EQ(step(InputEventKind::leftDown, 120), C::pass) << touch.isKnown;
    }
    reading = {false, 0, true};
    EXPECT_EQ(step(InputEventKind::leftDown, 130), C::drop) << "no touch devices at all";
}

// The triggers are named by X11's button numbers, which the tap reads as 2
// for the middle button and 3 and 4 for the side buttons 8 and 9 (Back,
// Forward); X11's buttons 4 and 5 are the wheel.
TEST(MouseTriggers, AreNamedByTheirX11Buttons)
{
    const std::pair<int64_t, const char*> rows[] = {
        {2, "Middle button (button 2)"}, {3, "Back button (button 8)"}, {4, "Forward button (button 9)"}};
    for (const auto& [read, title] : rows)
        EXPECT_EQ(MouseTriggers::title(*MouseTriggers::ofButton(read)), QString::fromUtf8(title)) << read;
    EXPECT_EQ(MouseTriggers::ofButton(5), std::nullopt);
}
