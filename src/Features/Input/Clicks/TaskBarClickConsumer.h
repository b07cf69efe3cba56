#pragma once

#include "Features/Input/Clicks/DeadlineClickConsumer.h"

namespace Features::Input {

// A click on the task-bar button of the app in front, taken over when the
// question finds one in time.
class TaskBarClickConsumer : public DeadlineClickConsumer {
public:
    static constexpr std::chrono::milliseconds deadline{20};

    // `within` is the deadline; tests give a longer one, so that load
    // cannot make an answer "at once" late.
    explicit TaskBarClickConsumer(Question question, Runner runner = {}, std::chrono::milliseconds within = deadline)
        : DeadlineClickConsumer(QStringLiteral("keys.dockClicks"), 1200, within, std::move(question),
                                std::move(runner))
    {
    }
};

} // namespace Features::Input
