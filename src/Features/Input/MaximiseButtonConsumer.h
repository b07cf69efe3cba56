#pragma once

#include "Features/Input/DeadlineClickConsumer.h"
#include "Platform/Input/ModifierFlags.h"

namespace Features::Input {

// A click on a window's maximise button; with Alt held the click is the
// window manager's, as the person asked for the button's own action.
class MaximiseButtonConsumer : public DeadlineClickConsumer {
public:
    static constexpr std::chrono::milliseconds deadline{20};

    // `within` is the deadline; tests give a longer one, so that load
    // cannot make an answer "at once" late.
    explicit MaximiseButtonConsumer(Question question, Runner runner = {}, std::chrono::milliseconds within = deadline)
        : DeadlineClickConsumer(QStringLiteral("keys.greenButton"), 1210, within, std::move(question),
                                std::move(runner))
    {
    }

protected:
    bool skips(const Core::InputEvent& event) const override { return (event.flags & ModifierFlags::option) != 0; }
};

} // namespace Features::Input
