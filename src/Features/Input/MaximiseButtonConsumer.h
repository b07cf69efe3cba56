#pragma once

#include "Features/Input/DeadlineClickConsumer.h"
#include "Platform/Input/ModifierFlags.h"

namespace Features::Input {

// A click on a window's maximise button; with Alt held the click is the
// window manager's, as the person asked for the button's own action.
class MaximiseButtonConsumer : public DeadlineClickConsumer {
public:
    static constexpr std::chrono::milliseconds deadline{20};

    explicit MaximiseButtonConsumer(Question question, Runner runner = {})
        : DeadlineClickConsumer(QStringLiteral("keys.greenButton"), 1210, deadline, std::move(question),
                                std::move(runner))
    {
    }

protected:
    bool skips(const Core::InputEvent& event) const override { return (event.flags & ModifierFlags::option) != 0; }
};

} // namespace Features::Input
