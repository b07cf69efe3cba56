#include "Features/NotchHub/NotchHubMachine.h"

#include <gtest/gtest.h>

using namespace Features::NotchHub;

namespace {

using NotchKind = NotchHubMachine::Event::Kind;
using NotchTimer = NotchHubMachine::Timer;
using NotchEffect = NotchHubMachine::Effect;
using NotchPhase = NotchHubPhase;

NotchHubMachine::Event notchEvent(NotchKind kind)
{
    return NotchHubMachine::Event::of(kind);
}

NotchHubMachine notchMachine(NotchPhase phase, bool pointer = false, bool drag = false, qint64 generation = 5)
{
    NotchHubMachine machine;
    machine.phase = phase;
    machine.pointerInside = pointer;
    machine.dragInside = drag;
    machine.generation = generation;
    return machine;
}

} // namespace

// Every row of the machine's table: from a state at generation 5, one event.
TEST(NotchHubMachine, EveryRowOfItsTable)
{
    const struct {
        const char* row;
        NotchHubMachine before;
        NotchHubMachine::Event event;
        NotchPhase phase;
        qint64 generation;
        QList<NotchEffect> effects;
        bool pointer;
        bool drag;
    } rows[] = {
        {"enter idle", notchMachine(NotchPhase::idle), notchEvent(NotchKind::pointerEntered), NotchPhase::hover, 6, {{NotchTimer::dwell, 0.2, 6}}, true, false},
        {"enter badge", notchMachine(NotchPhase::hud), notchEvent(NotchKind::pointerEntered), NotchPhase::hover, 6, {{NotchTimer::dwell, 0.2, 6}}, true, false},
        {"enter hover", notchMachine(NotchPhase::hover, true), notchEvent(NotchKind::pointerEntered), NotchPhase::hover, 5, {}, true, false},
        {"enter open", notchMachine(NotchPhase::expanded), notchEvent(NotchKind::pointerEntered), NotchPhase::expanded, 6, {}, true, false},
        {"leave hover", notchMachine(NotchPhase::hover, true), notchEvent(NotchKind::pointerExited), NotchPhase::idle, 6, {}, false, false},
        {"leave open, dragging", notchMachine(NotchPhase::expanded, true, true), notchEvent(NotchKind::pointerExited), NotchPhase::expanded, 5, {}, false, true},
        {"leave open", notchMachine(NotchPhase::expanded, true), notchEvent(NotchKind::pointerExited), NotchPhase::expanded, 6, {{NotchTimer::collapse, 0.5, 6}}, false, false},
        {"leave idle", notchMachine(NotchPhase::idle, true), notchEvent(NotchKind::pointerExited), NotchPhase::idle, 5, {}, false, false},
        {"leave badge", notchMachine(NotchPhase::hud, true), notchEvent(NotchKind::pointerExited), NotchPhase::hud, 5, {}, false, false},
        {"click open", notchMachine(NotchPhase::expanded), notchEvent(NotchKind::clicked), NotchPhase::expanded, 5, {}, false, false},
        {"click idle", notchMachine(NotchPhase::idle), notchEvent(NotchKind::clicked), NotchPhase::expanded, 6, {}, false, false},
        {"click badge", notchMachine(NotchPhase::hud), notchEvent(NotchKind::clicked), NotchPhase::expanded, 6, {}, false, false},
        {"drag in", notchMachine(NotchPhase::idle), notchEvent(NotchKind::dragEntered), NotchPhase::expanded, 6, {}, false, true},
        {"drag out, pointer out", notchMachine(NotchPhase::expanded, false, true), notchEvent(NotchKind::dragExited), NotchPhase::expanded, 6, {{NotchTimer::collapse, 0.5, 6}}, false, false},
        {"drag out, pointer in", notchMachine(NotchPhase::expanded, true, true), notchEvent(NotchKind::dragExited), NotchPhase::expanded, 5, {}, true, false},
        {"drag out, idle", notchMachine(NotchPhase::idle, false, true), notchEvent(NotchKind::dragExited), NotchPhase::idle, 5, {}, false, false},
        {"drop idle", notchMachine(NotchPhase::idle, false, true), notchEvent(NotchKind::dropped), NotchPhase::idle, 6, {{NotchTimer::collapse, 1.5, 6}}, false, false},
        {"drop open", notchMachine(NotchPhase::expanded, true, true), notchEvent(NotchKind::dropped), NotchPhase::expanded, 6, {{NotchTimer::collapse, 1.5, 6}}, true, false},
        {"level idle", notchMachine(NotchPhase::idle), notchEvent(NotchKind::levelChanged), NotchPhase::hud, 6, {{NotchTimer::hud, 1.6, 6}}, false, false},
        {"level badge", notchMachine(NotchPhase::hud), notchEvent(NotchKind::levelChanged), NotchPhase::hud, 6, {{NotchTimer::hud, 1.6, 6}}, false, false},
        {"level hover", notchMachine(NotchPhase::hover, true), notchEvent(NotchKind::levelChanged), NotchPhase::hover, 5, {}, true, false},
        {"level open", notchMachine(NotchPhase::expanded), notchEvent(NotchKind::levelChanged), NotchPhase::expanded, 5, {}, false, false},
        {"reset open", notchMachine(NotchPhase::expanded, true, true), notchEvent(NotchKind::reset), NotchPhase::idle, 6, {}, false, false},
        {"old timer", notchMachine(NotchPhase::hover, true), NotchHubMachine::Event::fired(NotchTimer::dwell, 4), NotchPhase::hover, 5, {}, true, false},
        {"dwell", notchMachine(NotchPhase::hover, true), NotchHubMachine::Event::fired(NotchTimer::dwell, 5), NotchPhase::expanded, 6, {}, true, false},
        {"dwell, pointer gone", notchMachine(NotchPhase::hover), NotchHubMachine::Event::fired(NotchTimer::dwell, 5), NotchPhase::hover, 5, {}, false, false},
        {"collapse", notchMachine(NotchPhase::expanded), NotchHubMachine::Event::fired(NotchTimer::collapse, 5), NotchPhase::idle, 6, {}, false, false},
        {"collapse, pointer in", notchMachine(NotchPhase::expanded, true), NotchHubMachine::Event::fired(NotchTimer::collapse, 5), NotchPhase::expanded, 5, {}, true, false},
        {"collapse, dragging", notchMachine(NotchPhase::expanded, false, true), NotchHubMachine::Event::fired(NotchTimer::collapse, 5), NotchPhase::expanded, 5, {}, false, true},
        {"badge ends", notchMachine(NotchPhase::hud), NotchHubMachine::Event::fired(NotchTimer::hud, 5), NotchPhase::idle, 6, {}, false, false},
        {"badge timer while open", notchMachine(NotchPhase::expanded), NotchHubMachine::Event::fired(NotchTimer::hud, 5), NotchPhase::expanded, 5, {}, false, false},
    };
    for (const auto& each : rows) {
        NotchHubMachine machine = each.before;
        EXPECT_EQ(machine.handle(each.event), each.effects) << each.row;
        EXPECT_EQ(machine.phase, each.phase) << each.row;
        EXPECT_EQ(machine.generation, each.generation) << each.row;
        EXPECT_EQ(machine.pointerInside, each.pointer) << each.row;
        EXPECT_EQ(machine.dragInside, each.drag) << each.row;
    }
}

TEST(NotchHubMachine, SequencesTheOwnerReliesOn)
{
    // Rest 0.2 s: open.
    NotchHubMachine machine;
    machine.handle(notchEvent(NotchKind::pointerEntered));
    machine.handle(NotchHubMachine::Event::fired(NotchTimer::dwell, 1));
    EXPECT_EQ(machine.phase, NotchPhase::expanded);
    EXPECT_EQ(machine.generation, 2);

    // Leave before the dwell: closed at once, the dwell void.
    machine = {};
    machine.handle(notchEvent(NotchKind::pointerEntered));
    machine.handle(notchEvent(NotchKind::pointerExited));
    machine.handle(NotchHubMachine::Event::fired(NotchTimer::dwell, 1));
    EXPECT_EQ(machine.phase, NotchPhase::idle);
    EXPECT_EQ(machine.generation, 2);

    // Coming back voids the collapse.
    machine = notchMachine(NotchPhase::expanded, true, false, 0);
    const qint64 collapseAt = machine.handle(notchEvent(NotchKind::pointerExited)).value(0).generation;
    machine.handle(notchEvent(NotchKind::pointerEntered));
    machine.handle(NotchHubMachine::Event::fired(NotchTimer::collapse, collapseAt));
    EXPECT_EQ(machine.phase, NotchPhase::expanded);

    // A drop on the closed pill still asks for a collapse, which changes nothing.
    machine = {};
    const QList<NotchEffect> afterDrop = machine.handle(notchEvent(NotchKind::dropped));
    ASSERT_EQ(afterDrop.size(), 1);
    machine.handle(NotchHubMachine::Event::fired(NotchTimer::collapse, afterDrop.first().generation));
    EXPECT_EQ(machine.phase, NotchPhase::idle);

    // Two badges a second apart: the first timer is void, the second closes.
    machine = {};
    const qint64 first = machine.handle(notchEvent(NotchKind::levelChanged)).value(0).generation;
    const qint64 second = machine.handle(notchEvent(NotchKind::levelChanged)).value(0).generation;
    machine.handle(NotchHubMachine::Event::fired(NotchTimer::hud, first));
    EXPECT_EQ(machine.phase, NotchPhase::hud);
    machine.handle(NotchHubMachine::Event::fired(NotchTimer::hud, second));
    EXPECT_EQ(machine.phase, NotchPhase::idle);

    // A click on the badge opens at once and voids its timer.
    machine = {};
    const qint64 badge = machine.handle(notchEvent(NotchKind::levelChanged)).value(0).generation;
    machine.handle(notchEvent(NotchKind::clicked));
    machine.handle(NotchHubMachine::Event::fired(NotchTimer::hud, badge));
    EXPECT_EQ(machine.phase, NotchPhase::expanded);

    // A stop voids whatever is pending.
    machine = notchMachine(NotchPhase::expanded, false, false, 0);
    const qint64 pending = machine.handle(notchEvent(NotchKind::dragExited)).value(0).generation;
    machine.stop();
    EXPECT_EQ(machine, (NotchHubMachine{NotchPhase::idle, false, false, pending + 1}));
    machine.handle(NotchHubMachine::Event::fired(NotchTimer::collapse, pending));
    EXPECT_EQ(machine.generation, pending + 1);
}
