#pragma once

#include "Core/InputTap/InputConsumer.h"
#include "Features/Input/Keys/SuperKeyMachine.h"

#include <memory>
#include <optional>

namespace Features::Input {

// Puts the super key on the hid tap and posts the Escape that follows a
// lone tap of a modifier source.
class SuperKeyConsumer final : public Core::InputConsumer, public std::enable_shared_from_this<SuperKeyConsumer> {
public:
    static constexpr int escapeDelayMilliseconds = 15;

    explicit SuperKeyConsumer(SuperKeyMachine machine) : m_machine(machine) {}

    QString id() const override { return QStringLiteral("keys.superKey"); }
    Platform::InputTapLocation location() const override { return Platform::InputTapLocation::hid; }
    Core::InputEventKindSet kinds() const override
    {
        return {Core::InputEventKind::keyDown, Core::InputEventKind::keyUp, Core::InputEventKind::flagsChanged};
    }
    bool modifies() const override { return true; }
    int order() const override { return 1010; }
    Core::InputDecision decide(const Core::InputEvent& event) override;
    void attach(const Core::InputTapContext& context) override { m_context = context; }
    void detach() override { m_context.reset(); }

    const SuperKeyMachine& machine() const { return m_machine; }

private:
    SuperKeyMachine m_machine;
    std::optional<Core::InputTapContext> m_context;
};

} // namespace Features::Input
