#include "Platform/Hardware/Processes/ProcessIdSweep.h"

#include <algorithm>

namespace Platform::Linux {

namespace {

constexpr qsizetype sweepTurns = 5;

} // namespace

ProcessIdSweep::Plan ProcessIdSweep::next(qint32 cursor, const std::vector<qint32>& known)
{
    if (!m_started) {
        m_started = true;
        m_floor = m_previous = cursor;
        m_sweepFrom = 0;
        return {true, {}, everyId};
    }
    Plan plan;
    std::vector<Range>& ranges = plan.handedOut;
    // Ids are handed out upwards and start again from the bottom past the top.
    if (cursor > m_floor) {
        ranges.push_back({m_floor + 1, cursor});
    } else if (cursor < m_floor) {
        if (m_floor < highest)
            ranges.push_back({m_floor + 1, highest});
        ranges.push_back({0, cursor});
    }
    const auto from = std::lower_bound(known.cbegin(), known.cend(), m_sweepFrom);
    const qsizetype step = std::max<qsizetype>(1, (qsizetype(known.size()) + sweepTurns - 1) / sweepTurns);
    const bool toTheEnd = known.cend() - from <= step;
    const qint32 until = toTheEnd ? highest : *(from + step);
    plan.turn = {m_sweepFrom, toTheEnd ? highest : until - 1};
    m_sweepFrom = toTheEnd ? 0 : until;
    m_floor = m_previous;
    m_previous = cursor;
    return plan;
}

} // namespace Platform::Linux
