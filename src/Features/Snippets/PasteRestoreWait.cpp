#include "Features/Snippets/PasteRestoreWait.h"

#include <algorithm>

namespace Features::Snippets {

PasteRestoreWait::PasteRestoreWait(int deadlineMs, qint64 startMs)
    : m_deadlineMs(deadlineMs)
    , m_lastMs(startMs)
{
}

bool PasteRestoreWait::tick(qint64 nowMs)
{
    // A late tick counts as one on time: the lateness was the thread's.
    m_countedMs += std::clamp<qint64>(nowMs - m_lastMs, 0, tickMs);
    m_lastMs = nowMs;
    return m_countedMs >= m_deadlineMs;
}

} // namespace Features::Snippets
