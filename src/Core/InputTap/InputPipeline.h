#pragma once

#include "Core/InputTap/InputConsumer.h"

#include <optional>

namespace Core {

// Runs one event through the consumers of one tap and combines their
// decisions.
class InputPipeline {
public:
    struct Outcome {
        InputDecision decision = InputDecision::pass();
        // The consumer whose `replace` or `drop` ended the run.
        std::optional<QString> decidedBy;

        bool operator==(const Outcome&) const = default;
    };

    // Ascending order, equal orders by id; stable.
    static InputConsumers sorted(InputConsumers consumers);
    // The consumers in the order given.
    static Outcome run(const InputEvent& event, const InputConsumers& consumers);
};

} // namespace Core
