#pragma once

#include "Core/InputTap/InputEvent.h"
#include "Core/InputTap/SyntheticInput.h"

#include <vector>

namespace Core {

// What a consumer wants done with an event: let it through with these field
// values, swallow it and produce these inputs instead, let it through
// unchanged, or swallow it.
class InputDecision {
public:
    enum class Case { modify, replace, pass, drop };

    static InputDecision modify(InputEvent event) { return InputDecision(Case::modify, std::move(event), {}); }
    static InputDecision replace(std::vector<SyntheticInput> inputs)
    {
        return InputDecision(Case::replace, {}, std::move(inputs));
    }
    static InputDecision pass() { return InputDecision(Case::pass, {}, {}); }
    static InputDecision drop() { return InputDecision(Case::drop, {}, {}); }

    Case kind() const { return m_case; }
    // The new field values of a `modify`.
    const InputEvent& event() const { return m_event; }
    // The inputs of a `replace`.
    const std::vector<SyntheticInput>& inputs() const { return m_inputs; }

    bool operator==(const InputDecision&) const = default;

private:
    InputDecision(Case kind, InputEvent event, std::vector<SyntheticInput> inputs)
        : m_case(kind), m_event(std::move(event)), m_inputs(std::move(inputs))
    {
    }

    Case m_case;
    InputEvent m_event;
    std::vector<SyntheticInput> m_inputs;
};

} // namespace Core
