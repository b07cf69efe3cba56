#include "Base/Process/RunStop.h"

#include "Base/Process/ChildProcess.h"

#include <csignal>

namespace Base {

void RunStop::stop()
{
    const std::lock_guard locked(m_lock);
    m_stopped = true;
    if (m_child)
        m_child->signalGroup(SIGKILL);
}

bool RunStop::isStopped() const
{
    const std::lock_guard locked(m_lock);
    return m_stopped;
}

bool RunStop::hold(ChildProcess& child)
{
    const std::lock_guard locked(m_lock);
    if (m_stopped)
        return false;
    m_child = &child;
    return true;
}

void RunStop::release()
{
    const std::lock_guard locked(m_lock);
    m_child = nullptr;
}

} // namespace Base
