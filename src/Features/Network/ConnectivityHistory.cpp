#include "Features/Network/ConnectivityHistory.h"

#include <algorithm>

namespace Features::Network {

void ConnectivityHistory::record(bool reachable, const QDateTime& at)
{
    m_checks.append(Check{at, reachable});
    if (m_checks.size() > capacity)
        m_checks.remove(0, m_checks.size() - capacity);
}

std::optional<QString> ConnectivityHistory::summary() const
{
    if (m_checks.size() < 2)
        return std::nullopt;
    const auto failures = std::count_if(m_checks.cbegin(), m_checks.cend(), [](const Check& check) { return !check.wasReachable; });
    if (failures > 0)
        return QStringLiteral("%1 of %2 did not answer").arg(failures).arg(m_checks.size());
    return QStringLiteral("%1 checks, all answered").arg(m_checks.size());
}

} // namespace Features::Network
