#include "Features/Input/Keys/QuitGuardConsumer.h"
#include "Features/Input/Mouse/SmoothScrollConsumer.h"
#include "Features/Input/Keys/SuperKeyConsumer.h"
#include "Features/Input/InputEvents.h"
#include "Support/Eventually.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace Features::Input;
using Core::InputDecision;
using Core::InputEventKind;
using InputEvents::key;

namespace {

// The tap thread's loop, here the test's own.
struct TapLoop {
    QObject runLoop;
    std::vector<Core::SyntheticInput> posted;

    Core::InputTapContext context()
    {
        return {&runLoop, [this](const Core::SyntheticInput& input) { posted.push_back(input); }};
    }
};

Core::InputEvent quitChord(InputEventKind kind)
{
    Core::InputEvent event = key(kind, 12, 0, 0x40000);
    event.frontmostDesktopID = QStringLiteral("org.example.Editor");
    return event;
}

} // namespace

TEST(SuperKeyConsumer, PostsEscapeAfterALoneTapOfAModifierSourceOnlyWhenAttached)
{
    TapLoop loop;
    auto consumer = std::make_shared<SuperKeyConsumer>(
        SuperKeyMachine{SuperKeySource::rightOption, SuperKeyModifiers::controlOptionCommand, true});
    consumer->decide(key(InputEventKind::flagsChanged, 61, 0, 0x80040));
    consumer->decide(key(InputEventKind::flagsChanged, 61, 0, 0));
    consumer->attach(loop.context());
    EXPECT_EQ(consumer->decide(key(InputEventKind::flagsChanged, 61, 0, 0x80040)), InputDecision::pass());
    EXPECT_EQ(consumer->decide(key(InputEventKind::flagsChanged, 61, 0, 0)), InputDecision::pass());
    EXPECT_TRUE(loop.posted.empty()) << "the Escape comes later, not inside the callback";
    ASSERT_TRUE(eventually([&] { return !loop.posted.empty(); }));
    EXPECT_EQ(loop.posted, std::vector{Core::SyntheticInput::keyPress(53, 0)}) << "nothing for the unattached tap";
}

TEST(QuitGuardConsumer, SendsTheChordOnOnceTheHoldIsCompleteAndCancelsOnDetach)
{
    TapLoop loop;
    std::vector<QuitGuardSignal> heard;
    QuitGuard guard;
    guard.holdSeconds = 0.05;
    auto consumer = std::make_shared<QuitGuardConsumer>(guard, [&](const QuitGuardSignal& s) { heard.push_back(s); });
    EXPECT_EQ(consumer->decide(quitChord(InputEventKind::keyDown)), InputDecision::pass()) << "not attached";
    consumer->attach(loop.context());
    EXPECT_EQ(consumer->decide(quitChord(InputEventKind::keyDown)), InputDecision::drop());
    ASSERT_TRUE(eventually([&] { return !loop.posted.empty(); }));
    EXPECT_EQ(loop.posted, std::vector{Core::SyntheticInput::keyPress(12, 0x40000)});
    EXPECT_EQ(heard.back(), QuitGuardSignal::finished(true));
    EXPECT_EQ(consumer->decide(quitChord(InputEventKind::keyUp)), InputDecision::drop());
    consumer->detach();
    EXPECT_EQ(heard.size(), 2u) << "nothing more after a completed hold";

    consumer->attach(loop.context());
    consumer->decide(quitChord(InputEventKind::keyDown));
    consumer->detach();
    EXPECT_EQ(heard.back(), QuitGuardSignal::finished(false));
    QCoreApplication::processEvents();
    EXPECT_EQ(loop.posted.size(), 1u) << "a detached hold never sends";
}

TEST(SmoothScrollConsumer, ReplacesANotchWithPixelsThatAddUp)
{
    TapLoop loop;
    // A frame passes at every look at the clock, so a timer that fires late
    // under load still sees the run frame by frame.
    auto consumer = std::make_shared<SmoothScrollConsumer>([seconds = 0.0]() mutable { return seconds += 1.0 / 120; });
    EXPECT_EQ(consumer->decide(InputEvents::wheel(1)), InputDecision::pass()) << "not attached";
    consumer->attach(loop.context());
    EXPECT_EQ(consumer->decide(InputEvents::wheel(0)), InputDecision::pass()) << "nothing to scroll";
    Core::InputEvent notch = InputEvents::wheel(1);
    notch.scroll.pointY = 0;
    EXPECT_EQ(consumer->decide(notch), InputDecision::drop());
    ASSERT_TRUE(eventually([&] { return !consumer->isAnimating(); }));
    int total = 0;
    for (const Core::SyntheticInput& input : loop.posted) {
        EXPECT_EQ(input.kind, Core::SyntheticInput::Case::scrollPixels);
        total += input.dy;
    }
    EXPECT_EQ(total, 10);
    EXPECT_GT(loop.posted.size(), 3u) << "a run, not one jump";
}
