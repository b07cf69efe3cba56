#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>

namespace Base {

class ChildProcess;
class PipeReader;
class PipeWriter;

// Waits on a child's pipes and its exit at once, moving data as it becomes
// ready, and returns the moment a condition holds: no sleeping between checks.
class ProcessPump {
public:
    using Clock = std::chrono::steady_clock;

    ProcessPump(ChildProcess& child, std::initializer_list<PipeReader*> readers, PipeWriter* writer = nullptr);

    // Pumps until `done()` or the deadline; gives whether `done()` held.
    bool until(Clock::time_point deadline, const std::function<bool()>& done);

    bool readersFinished() const;

private:
    ChildProcess& m_child;
    PipeReader* m_readers[2] = {nullptr, nullptr};
    PipeWriter* m_writer;
};

} // namespace Base
