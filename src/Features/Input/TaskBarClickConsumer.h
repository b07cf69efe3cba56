#pragma once

#include "Features/Input/DeadlineClickConsumer.h"

namespace Features::Input {

// A click on the task-bar button of the app in front, taken over when the
// question finds one in time.
class TaskBarClickConsumer : public DeadlineClickConsumer {
public:
    static constexpr std::chrono::milliseconds deadline{20};

    explicit TaskBarClickConsumer(Question question, Runner runner = {})
        : DeadlineClickConsumer(QStringLiteral("keys.dockClicks"), 1200, deadline, std::move(question),
                                std::move(runner))
    {
    }
};

} // namespace Features::Input
