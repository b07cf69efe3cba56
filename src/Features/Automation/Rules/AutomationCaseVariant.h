#pragma once

#include <type_traits>
#include <utility>
#include <variant>

namespace Features::Automation {

template <typename Case, typename Value>
inline constexpr bool isAutomationCaseOf = false;
template <typename Case, typename... Cases>
inline constexpr bool isAutomationCaseOf<Case, std::variant<Cases...>> = (std::is_same_v<Case, Cases> || ...);

// A value that is one of a set of cases, each a struct with its own payload.
// Cases declares the case structs, `Value` (the variant of them) and
// `Initial` (the case a value made without one holds); deriving from it
// keeps the case structs reachable through the value's own name.
template <typename Cases>
struct AutomationCaseVariant : Cases {
    using Value = typename Cases::Value;

    Value value = typename Cases::Initial{};

    AutomationCaseVariant() = default;
    template <typename Case>
        requires isAutomationCaseOf<std::decay_t<Case>, Value>
    AutomationCaseVariant(Case c) : value(std::move(c)) {}
    bool operator==(const AutomationCaseVariant& other) const { return value == other.value; }

    template <typename Case> const Case* as() const { return std::get_if<Case>(&value); }
};

} // namespace Features::Automation
