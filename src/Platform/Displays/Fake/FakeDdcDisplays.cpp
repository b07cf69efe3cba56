#include "Platform/Displays/Fake/FakeDdcDisplays.h"

#include <thread>

namespace Platform::Fake {

namespace {

int fakeDdcSlot(int display, uint8_t code)
{
    return display << 8 | code;
}

} // namespace

void FakeDdcDisplays::setDisplays(QList<QByteArray> edids)
{
    const std::lock_guard lock(m_lock);
    m_edids = std::move(edids);
}

void FakeDdcDisplays::setLevel(int display, uint8_t code, DdcReply reply)
{
    const std::lock_guard lock(m_lock);
    m_replies.insert(fakeDdcSlot(display, code), reply);
}

QList<FakeDdcDisplays::Write> FakeDdcDisplays::writes() const
{
    const std::lock_guard lock(m_lock);
    return m_writes;
}

int FakeDdcDisplays::queries() const
{
    const std::lock_guard lock(m_lock);
    return m_queries;
}

int FakeDdcDisplays::scans() const
{
    const std::lock_guard lock(m_lock);
    return m_scans;
}

QList<QByteArray> FakeDdcDisplays::edids()
{
    const std::lock_guard lock(m_lock);
    ++m_scans;
    return m_edids;
}

std::optional<DdcReply> FakeDdcDisplays::query(int display, uint8_t code)
{
    const std::lock_guard lock(m_lock);
    ++m_queries;
    const auto found = m_replies.constFind(fakeDdcSlot(display, code));
    if (found == m_replies.cend())
        return std::nullopt;
    return *found;
}

bool FakeDdcDisplays::set(int display, uint8_t code, uint16_t value)
{
    std::this_thread::sleep_for(m_writeTime);
    const std::lock_guard lock(m_lock);
    if (m_failsWrites)
        return false;
    m_writes.append({display, code, value});
    const int slot = fakeDdcSlot(display, code);
    if (m_replies.contains(slot))
        m_replies[slot].current = value;
    return true;
}

} // namespace Platform::Fake
