#pragma once

#include "Core/InputTap/InputConsumer.h"

#include <concepts>

namespace Features::Input {

// A value that decides input events one at a time and keeps what little
// state it needs between them. Its identity (id, location, order) belongs to
// its type.
template <typename Rule>
concept InputRule = requires(Rule rule, const Core::InputEvent& event) {
    { Rule::id() } -> std::convertible_to<QString>;
    { Rule::location } -> std::convertible_to<Platform::InputTapLocation>;
    { Rule::order } -> std::convertible_to<int>;
    { rule.kinds } -> std::convertible_to<Core::InputEventKindSet>;
    { rule.decide(event) } -> std::same_as<Core::InputDecision>;
};

// Puts one rule on the input tap. The rule lives here between events, so
// what it records lasts exactly as long as this consumer.
template <InputRule Rule> class InputRuleConsumer final : public Core::InputConsumer {
public:
    explicit InputRuleConsumer(Rule rule) : m_rule(std::move(rule)), m_kinds(m_rule.kinds) {}

    QString id() const override { return Rule::id(); }
    Platform::InputTapLocation location() const override { return Rule::location; }
    Core::InputEventKindSet kinds() const override { return m_kinds; }
    // A rule may drop, modify or replace, so its tap never only listens.
    bool modifies() const override { return true; }
    int order() const override { return Rule::order; }
    Core::InputDecision decide(const Core::InputEvent& event) override { return m_rule.decide(event); }

    const Rule& rule() const { return m_rule; }

private:
    Rule m_rule;
    Core::InputEventKindSet m_kinds;
};

} // namespace Features::Input
