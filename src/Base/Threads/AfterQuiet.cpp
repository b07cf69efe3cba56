#include "Base/Threads/AfterQuiet.h"

#include "Base/Threads/ThreadName.h"

#include <utility>

namespace Base {

AfterQuiet::AfterQuiet(QString label, std::chrono::milliseconds quiet, std::function<void()> action)
    : m_label(std::move(label))
    , m_quiet(quiet)
    , m_action(std::move(action))
{
}

AfterQuiet::~AfterQuiet()
{
    cancel();
}

void AfterQuiet::arm()
{
    std::lock_guard lock(m_lock);
    if (m_cancelled)
        return;
    m_due = std::chrono::steady_clock::now() + m_quiet;
    if (m_waiting)
        return; // the waiting thread reads the new time as it wakes
    // The last thread has stopped waiting; at most its run is left.
    if (m_thread.joinable())
        m_thread.join();
    m_waiting = true;
    m_thread = std::thread([this] { waitThenRun(); });
}

void AfterQuiet::cancel()
{
    {
        std::lock_guard lock(m_lock);
        m_cancelled = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void AfterQuiet::waitThenRun()
{
    nameCurrentThread(m_label);
    std::unique_lock lock(m_lock);
    while (!m_cancelled && std::chrono::steady_clock::now() < m_due)
        m_wake.wait_until(lock, m_due);
    m_waiting = false;
    if (m_cancelled)
        return;
    lock.unlock();
    m_action();
}

} // namespace Base
