#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace Base {

// Asks background work to stop: set once, never reset; every piece of work
// gets a new one. Safe to read from any thread while another sets it.
class CancellationFlag {
public:
    void set() { m_value.store(true, std::memory_order_release); }
    bool isSet() const { return m_value.load(std::memory_order_acquire); }

    // The question scanners ask, holding the flag alive.
    static std::function<bool()> question(const std::shared_ptr<CancellationFlag>& flag)
    {
        return [flag] { return flag->isSet(); };
    }

private:
    std::atomic<bool> m_value{false};
};

} // namespace Base
