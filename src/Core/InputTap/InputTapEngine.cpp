#include "Core/InputTap/InputTapEngine.h"

#include "Core/InputTap/InputEventIO.h"

#include <algorithm>

namespace Core {

using Platform::InputTapLocation;
using Platform::SystemInputEvent;
namespace Type = Platform::SystemEventType;

namespace {

bool holds(const InputConsumers& list, const std::shared_ptr<InputConsumer>& consumer)
{
    return std::find(list.begin(), list.end(), consumer) != list.end();
}

} // namespace

InputTapEngine::InputTapEngine(Platform::InputTapMaking& maker) : m_maker(maker) {}

InputTapEngine::~InputTapEngine() = default;

InputTapStatusMap InputTapEngine::install(const InputConsumers& consumers, const InputTapContext& context)
{
    InputConsumers sorted = InputPipeline::sorted(consumers);
    // Attaching follows the list, not the taps: a consumer is attached even
    // when its location's tap is then refused.
    for (const auto& consumer : m_installed)
        if (!holds(sorted, consumer))
            consumer->detach();
    for (const auto& consumer : sorted)
        if (!holds(m_installed, consumer))
            consumer->attach(context);
    m_installed = sorted;

    InputTapStatusMap report;
    for (InputTapLocation location : Platform::InputTapLocations::all) {
        InputConsumers here;
        std::copy_if(sorted.begin(), sorted.end(), std::back_inserter(here),
                     [location](const auto& consumer) { return consumer->location() == location; });
        report.emplace(location, installAt(location, here));
    }
    return report;
}

InputTapStatus InputTapEngine::installAt(InputTapLocation location, const InputConsumers& consumers)
{
    if (consumers.empty()) {
        remove(location);
        return InputTapStatus::off();
    }
    InputEventKindSet kinds;
    bool listenOnly = true;
    for (const auto& consumer : consumers) {
        kinds.unite(consumer->kinds());
        listenOnly = listenOnly && !consumer->modifies();
    }
    const uint64_t mask = InputEventKinds::mask(kinds);

    // A change of consumers that leaves mask and mode alone keeps the tap.
    auto existing = m_slots.find(location);
    if (existing != m_slots.end() && existing->second->mask == mask && existing->second->listenOnly == listenOnly) {
        existing->second->consumers = consumers;
        return InputTapStatus::running(listenOnly);
    }

    remove(location);
    auto slot = std::make_unique<InputTapSlot>();
    slot->engine = this;
    slot->mask = mask;
    slot->listenOnly = listenOnly;
    slot->consumers = consumers;
    InputTapSlot* target = slot.get();
    slot->tap = m_maker.makeTap(location, listenOnly, mask,
                                [target](SystemInputEvent& event) { return target->engine->handle(*target, event); });
    if (!slot->tap)
        return InputTapStatus::refused();
    slot->tap->setEnabled(true);
    m_slots.emplace(location, std::move(slot));
    ++m_tapsMade;
    return InputTapStatus::running(listenOnly);
}

void InputTapEngine::remove(InputTapLocation location)
{
    auto existing = m_slots.find(location);
    if (existing == m_slots.end())
        return;
    std::unique_ptr<InputTapSlot> slot = std::move(existing->second);
    m_slots.erase(existing);
    slot->tap->setEnabled(false);
    slot->tap.reset();
    ++m_tapsRemoved;
}

bool InputTapEngine::handle(InputTapSlot& slot, SystemInputEvent& event)
{
    if (event.type == Type::tapDisabledByTimeout || event.type == Type::tapDisabledByUserInput) {
        // Every notice switches the tap on again at once, without back-off.
        slot.tap->setEnabled(true);
        ++m_reenabled;
        return true;
    }
    const std::optional<InputEventKind> kind = InputEventKinds::fromCGType(event.type);
    if (!kind)
        return true;
    // The program's own input never runs through its consumers.
    if (event.sourceUserData == InputEventIO::programMarker)
        return true;
    const InputEvent snapshot = InputEventIO::snapshot(event, *kind, m_frontmostDesktopID);
    return carryOut(slot, InputPipeline::run(snapshot, slot.consumers), snapshot, event);
}

bool InputTapEngine::carryOut(InputTapSlot& slot, const InputPipeline::Outcome& outcome, const InputEvent& snapshot,
                              SystemInputEvent& event)
{
    const InputDecision& decision = outcome.decision;
    if (decision.kind() == InputDecision::Case::pass || slot.listenOnly)
        return true;
    switch (decision.kind()) {
    case InputDecision::Case::modify:
        InputEventIO::apply(decision.event(), snapshot, event);
        return true;
    case InputDecision::Case::drop:
        count(outcome.decidedBy);
        return false;
    case InputDecision::Case::replace: {
        std::vector<SystemInputEvent> replacements;
        for (const SyntheticInput& input : decision.inputs())
            for (const SystemInputEvent& made : InputEventIO::events(input))
                replacements.push_back(made);
        // Inputs that make no event leave the tapped event in place.
        if (replacements.empty())
            return true;
        for (const SystemInputEvent& made : replacements)
            slot.tap->postAfter(made);
        count(outcome.decidedBy);
        return false;
    }
    case InputDecision::Case::pass:
        break;
    }
    return true;
}

void InputTapEngine::count(const std::optional<QString>& id)
{
    if (id)
        ++m_counts[*id];
}

} // namespace Core
