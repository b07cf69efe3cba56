#include "Features/Input/InputRule.h"
#include "Features/Input/Keys/KeyDebounceRule.h"
#include "Features/Input/Keys/QuitGuard.h"
#include "Features/Input/Keys/QuitGuardTexts.h"
#include "Features/Input/Keys/SuperKeyMachine.h"
#include "Features/Input/InputEvents.h"

#include <gtest/gtest.h>

using namespace Features::Input;
using Core::InputDecision;
using Core::InputEventKind;
using InputEvents::key;

namespace {

constexpr uint64_t control = 0x40000;
constexpr uint64_t chord = 0x1C0000;

struct KeyStep {
    Core::InputEvent event;
    InputDecision::Case expected;
};

void runSteps(KeyDebounceRule rule, const std::vector<KeyStep>& steps)
{
    InputRuleConsumer<KeyDebounceRule> consumer(std::move(rule));
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(consumer.decide(steps[i].event).kind(), steps[i].expected) << "step " << i;
}

} // namespace

TEST(KeyDebounceRule, DropsABounceWithItsReleaseAndMeasuresFromTheLastRealRelease)
{
    using C = InputDecision::Case;
    runSteps({}, {{key(InputEventKind::keyDown, 0, 0), C::pass},
                  {key(InputEventKind::keyUp, 0, 50), C::pass},
                  {key(InputEventKind::keyDown, 0, 70), C::drop},
                  {key(InputEventKind::keyUp, 0, 90), C::drop},
                  {key(InputEventKind::keyDown, 0, 95), C::pass},     // 45 ms after the real release
                  {key(InputEventKind::keyUp, 0, 100), C::pass},
                  {key(InputEventKind::keyDown, 0, 130), C::pass},    // exactly the threshold
                  {key(InputEventKind::keyUp, 0, 140), C::pass},
                  {key(InputEventKind::keyDown, 0, 120), C::pass},    // earlier than the release
                  {key(InputEventKind::keyUp, 0, 200), C::pass},
                  {key(InputEventKind::keyDown, 0, 205, 0, true), C::pass},
                  {key(InputEventKind::keyDown, 1, 206), C::pass}});  // first press of another key
}

TEST(KeyDebounceRule, CoversOnlyItsKeysAndForgetsWhenMadeAgain)
{
    using C = InputDecision::Case;
    KeyDebounceRule rule;
    rule.keys = {5};
    runSteps(rule, {{key(InputEventKind::keyUp, 0, 0), C::pass},
                    {key(InputEventKind::keyDown, 0, 5), C::pass},
                    {key(InputEventKind::keyUp, 5, 0), C::pass},
                    {key(InputEventKind::keyDown, 5, 5), C::drop}});
    EXPECT_TRUE(InputRuleConsumer<KeyDebounceRule>(rule).rule().lastRelease.empty())
        << "a new consumer starts from the rule value, not an earlier consumer's state";
    InputRuleConsumer<KeyDebounceRule> consumer(rule);
    EXPECT_TRUE(consumer.modifies());
    EXPECT_EQ(consumer.id(), QStringLiteral("keys.debounce"));
    EXPECT_EQ(consumer.decide(key(InputEventKind::keyUp, 5, 10)).kind(), C::pass)
        << "the release of a press an earlier rule dropped passes";
}

namespace {

struct SuperCase {
    const char* name;
    SuperKeySource source;
    bool escape;
    std::vector<Core::InputEvent> events;
    std::vector<InputDecision> decisions;
    std::vector<bool> escapesLater;
};

} // namespace

TEST(SuperKeyMachine, TurnsTheSourceIntoAChordAndALoneTapIntoEscape)
{
    using K = InputEventKind;
    const InputDecision escape = InputDecision::replace({Core::SyntheticInput::keyPress(53, 0)});
    const InputDecision chordA = InputDecision::modify(key(K::keyDown, 0, 0, chord));
    const InputDecision pass = InputDecision::pass();
    const InputDecision drop = InputDecision::drop();
    const Core::InputEvent rightDown = key(K::flagsChanged, 54, 0, 0x100010);
    const Core::InputEvent rightUp = key(K::flagsChanged, 54, 0, 0);
    const std::vector<SuperCase> cases{
        {"caps held while typing", SuperKeySource::capsLock, true,
         {key(K::keyDown, 79), key(K::keyDown, 0), key(K::keyUp, 79)}, {drop, chordA, drop}, {}},
        {"caps tapped alone", SuperKeySource::capsLock, true, {key(K::keyDown, 79), key(K::keyUp, 79)},
         {drop, escape}, {}},
        {"caps tapped, escape off", SuperKeySource::capsLock, false, {key(K::keyDown, 79), key(K::keyUp, 79)},
         {drop, drop}, {}},
        {"repeats and a shift change are no use", SuperKeySource::capsLock, true,
         {key(K::keyDown, 79), key(K::keyDown, 79, 0, 0, true), key(K::flagsChanged, 56, 0, 0x20000),
          key(K::keyUp, 79)},
         {drop, drop, InputDecision::modify(key(K::flagsChanged, 56, 0, 0x20000 | chord)), escape}, {}},
        {"release while up", SuperKeySource::capsLock, true, {key(K::keyUp, 79), key(K::keyDown, 0)}, {drop, pass},
         {}},
        {"chord already down passes", SuperKeySource::capsLock, false,
         {key(K::keyDown, 79), key(K::keyDown, 0, 0, chord)}, {drop, pass}, {}},
        {"right Super held", SuperKeySource::rightCommand, true,
         {rightDown, key(K::keyDown, 40), rightUp},
         {pass, InputDecision::modify(key(K::keyDown, 40, 0, chord)), pass}, {false, false, false}},
        {"right Super tapped", SuperKeySource::rightCommand, true, {rightDown, rightUp}, {pass, pass},
         {false, true}},
    };
    for (const SuperCase& c : cases) {
        SuperKeyMachine machine{c.source, SuperKeyModifiers::controlOptionCommand, c.escape};
        for (size_t i = 0; i < c.events.size(); ++i) {
            const SuperKeyMachine::Outcome outcome = machine.decide(c.events[i]);
            EXPECT_EQ(outcome.decision, c.decisions[i]) << c.name << " step " << i;
            if (i < c.escapesLater.size()) {
                EXPECT_EQ(outcome.sendsEscapeLater, c.escapesLater[i]) << c.name << " step " << i;
            }
        }
    }
    SuperKeyMachine hyper{SuperKeySource::capsLock, SuperKeyModifiers::hyper, false};
    hyper.decide(key(K::keyDown, 79));
    EXPECT_EQ(hyper.decide(key(K::keyDown, 0)).decision, InputDecision::modify(key(K::keyDown, 0, 0, 0x1E0000)));
    EXPECT_EQ(SuperKeySources::fromName("leftFoot"), SuperKeySource::capsLock);
    EXPECT_EQ(SuperKeyModifierSets::fromName("HYPER"), SuperKeyModifiers::controlOptionCommand);
}

namespace {

Core::InputEvent quitKey(InputEventKind kind, double ms, uint64_t flags = control, int64_t code = 12,
                         std::optional<QString> app = QStringLiteral("org.example.Editor"), bool repeat = false)
{
    Core::InputEvent event = key(kind, code, ms, flags, repeat);
    event.frontmostDesktopID = std::move(app);
    return event;
}

} // namespace

TEST(QuitGuard, HoldModeSwallowsTheChordAndSignalsItsEnd)
{
    using K = InputEventKind;
    QuitGuard guard;
    QuitGuard::Outcome down = guard.decide(quitKey(K::keyDown, 0));
    EXPECT_EQ(down.decision, InputDecision::drop());
    EXPECT_EQ(down.signal, QuitGuardSignal::holding(12, QStringLiteral("org.example.Editor"), 0.6));
    ASSERT_EQ(down.startHold, 1);
    EXPECT_EQ(guard.decide(quitKey(K::keyDown, 100, control, 12, "org.example.Editor", true)).decision,
              InputDecision::drop());
    EXPECT_TRUE(guard.holdElapsed(1));
    EXPECT_FALSE(guard.holdElapsed(1)) << "a completed hold completes once";
    QuitGuard::Outcome up = guard.decide(quitKey(K::keyUp, 900));
    EXPECT_EQ(up.decision, InputDecision::drop());
    EXPECT_EQ(up.signal, std::nullopt);

    QuitGuard early;
    early.decide(quitKey(K::keyDown, 0));
    EXPECT_EQ(early.decide(quitKey(K::keyUp, 300)).signal, QuitGuardSignal::finished(false));
    EXPECT_FALSE(early.holdElapsed(1)) << "the timer of a cancelled hold is ignored";

    QuitGuard controlFirst;
    controlFirst.decide(quitKey(K::keyDown, 0));
    const QuitGuard::Outcome release = controlFirst.decide(quitKey(K::flagsChanged, 200, 0, 59));
    EXPECT_EQ(release.decision, InputDecision::pass());
    EXPECT_EQ(release.signal, QuitGuardSignal::finished(false));
    const QuitGuard::Outcome laterUp = controlFirst.decide(quitKey(K::keyUp, 300, 0));
    EXPECT_EQ(laterUp.decision, InputDecision::drop());
    EXPECT_EQ(laterUp.signal, std::nullopt);
}

TEST(QuitGuard, TwiceModeLetsTheSecondPressThroughWithinTheWindow)
{
    using K = InputEventKind;
    struct Case {
        double second;
        InputDecision decision;
    };
    for (const Case& c : {Case{0, InputDecision::pass()}, Case{500, InputDecision::pass()},
                          Case{800, InputDecision::pass()}, Case{900, InputDecision::drop()}}) {
        QuitGuard guard;
        guard.mode = QuitProtectionMode::twice;
        const QuitGuard::Outcome first = guard.decide(quitKey(K::keyDown, 0));
        EXPECT_EQ(first.signal, QuitGuardSignal::pressAgain(12, QStringLiteral("org.example.Editor")));
        const double between = std::min(c.second, 50.0);
        EXPECT_EQ(guard.decide(quitKey(K::keyUp, between)).decision, InputDecision::drop());
        // Letting go of Ctrl between the presses changes nothing.
        EXPECT_EQ(guard.decide(quitKey(K::flagsChanged, between, 0, 59)), QuitGuard::Outcome{});
        const QuitGuard::Outcome second = guard.decide(quitKey(K::keyDown, c.second));
        EXPECT_EQ(second.decision, c.decision) << c.second;
        if (c.decision == InputDecision::pass()) {
            EXPECT_EQ(second.signal, QuitGuardSignal::finished(true));
            EXPECT_EQ(guard.decide(quitKey(K::keyUp, c.second + 50)).decision, InputDecision::pass());
        }
    }
}

TEST(QuitGuard, GuardsOnlyTheExactChordInTheAppsItCovers)
{
    using K = InputEventKind;
    struct Case {
        const char* name;
        uint64_t flags;
        int64_t code;
        std::optional<QString> app;
        bool guardsClose;
        bool onlyListed;
        bool guarded;
    };
    const QString listed = QStringLiteral("org.example.Listed");
    const std::vector<Case> cases{
        {"Ctrl+Q", control, 12, "org.example.Editor", false, false, true},
        {"Ctrl+Q with Caps Lock on", control | 0x10000, 12, "org.example.Editor", false, false, true},
        {"Shift+Ctrl+Q", control | 0x20000, 12, "org.example.Editor", false, false, false},
        {"Ctrl+Alt+Q", control | 0x80000, 12, "org.example.Editor", false, false, false},
        {"Super+Q", 0x100000, 12, "org.example.Editor", false, false, false},
        {"Ctrl+W unguarded", control, 13, "org.example.Editor", false, false, false},
        {"Ctrl+W guarded", control, 13, "org.example.Editor", true, false, true},
        {"own app", control, 12, "tessary", false, false, false},
        {"unknown app", control, 12, std::nullopt, false, false, false},
        {"listed app spared", control, 12, listed, false, false, false},
        {"only listed, listed", control, 12, listed, false, true, true},
        {"only listed, other", control, 12, "org.example.Editor", false, true, false},
    };
    for (const Case& c : cases) {
        QuitGuard guard;
        guard.guardsClose = c.guardsClose;
        guard.onlyListed = c.onlyListed;
        guard.apps = {listed};
        guard.ownDesktopID = QStringLiteral("tessary");
        const bool dropped = guard.decide(quitKey(K::keyDown, 0, c.flags, c.code, c.app)).decision
            == InputDecision::drop();
        EXPECT_EQ(dropped, c.guarded) << c.name;
    }
}

TEST(QuitGuardTexts, NameTheChordWhatItDoesAndTheApp)
{
    EXPECT_EQ(QuitGuardTexts::holding(12, QStringLiteral("Editor")), QStringLiteral("Hold Ctrl+Q to quit Editor"));
    EXPECT_EQ(QuitGuardTexts::pressAgain(13, std::nullopt),
              QStringLiteral("Press Ctrl+W again to close a window of the app"));
}
