#include "Core/InputTap/InputPipeline.h"

#include <algorithm>

namespace Core {

InputConsumers InputPipeline::sorted(InputConsumers consumers)
{
    std::stable_sort(consumers.begin(), consumers.end(), [](const auto& a, const auto& b) {
        if (a->order() != b->order())
            return a->order() < b->order();
        return a->id() < b->id();
    });
    return consumers;
}

InputPipeline::Outcome InputPipeline::run(const InputEvent& event, const InputConsumers& consumers)
{
    InputEvent current = event;
    bool modified = false;
    for (const auto& consumer : consumers) {
        // After a modification the new kind is the one that counts.
        if (!consumer->kinds().contains(current.kind))
            continue;
        // Observers are asked too: they see every event of their kinds that
        // reaches them.
        InputDecision decision = consumer->decide(current);
        if (!consumer->modifies())
            continue;
        switch (decision.kind()) {
        case InputDecision::Case::pass:
            break;
        case InputDecision::Case::modify:
            current = decision.event();
            modified = true;
            break;
        case InputDecision::Case::replace:
        case InputDecision::Case::drop:
            return {std::move(decision), consumer->id()};
        }
    }
    return {modified ? InputDecision::modify(current) : InputDecision::pass(), std::nullopt};
}

} // namespace Core
