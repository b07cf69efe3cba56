#include "Features/Servers/OutputTail.h"

namespace Features::Servers {

void OutputTail::append(const QByteArray& bytes)
{
    const std::lock_guard lock(m_lock);
    m_data.append(bytes);
    if (m_data.size() > capacity)
        m_data.remove(0, m_data.size() - capacity);
}

QString OutputTail::text() const
{
    const std::lock_guard lock(m_lock);
    return QString::fromUtf8(m_data);
}

} // namespace Features::Servers
