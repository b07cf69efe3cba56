#pragma once

#include "Base/Threads/SerialQueue.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Features::Input {

// Asks a question on its own serial thread and waits at most a deadline for
// the answer. A late answer is thrown away: each ask has its own box, so it
// can never be taken for the answer to a later one.
class BoundedAsk {
public:
    explicit BoundedAsk(QString label) : m_queue(std::move(label)) {}

    template <typename Answer>
    std::optional<Answer> ask(std::chrono::milliseconds within, std::function<std::optional<Answer>()> question)
    {
        struct Box {
            std::mutex mutex;
            std::condition_variable ready;
            bool done = false;
            std::optional<Answer> value;
        };
        auto box = std::make_shared<Box>();
        m_queue.async([box, question = std::move(question)] {
            std::optional<Answer> value = question();
            const std::lock_guard lock(box->mutex);
            box->value = std::move(value);
            box->done = true;
            box->ready.notify_one();
        });
        std::unique_lock lock(box->mutex);
        if (!box->ready.wait_for(lock, within, [&] { return box->done; }))
            return std::nullopt;
        return std::move(box->value);
    }

private:
    Base::SerialQueue m_queue;
};

} // namespace Features::Input
