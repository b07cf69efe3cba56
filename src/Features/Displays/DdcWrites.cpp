#include "Features/Displays/DdcWrites.h"

namespace Features::Displays {

bool DdcWrites::offer(uint32_t display, int value, bool canSend)
{
    m_pending.insert(display, value);
    if (m_sending.contains(display) || !canSend)
        return false;
    m_sending.insert(display);
    return true;
}

std::optional<int> DdcWrites::take(uint32_t display)
{
    const auto found = m_pending.constFind(display);
    if (found == m_pending.cend())
        return std::nullopt;
    const int value = *found;
    m_pending.erase(found);
    return value;
}

void DdcWrites::finish(uint32_t display)
{
    m_sending.remove(display);
}

} // namespace Features::Displays
