#include "Features/Compress/Plan/TargetPasses.h"

#include <algorithm>
#include <cmath>

namespace Features::Compress {

TargetPasses::Verdict TargetPasses::afterPass(qint64 size)
{
    if (size > 0 && size <= m_target)
        return Verdict::fits;
    if (m_pass >= mostPasses)
        return Verdict::cannotFit;
    const double corrected = static_cast<double>(m_plan.videoBitRate) * static_cast<double>(m_target)
                             / static_cast<double>(std::max<qint64>(size, 1)) * 0.92;
    m_plan.videoBitRate = static_cast<qint64>(std::min(corrected, 9.2e18));
    const bool shrink = m_pass == 1 ? static_cast<double>(size) > 1.1 * static_cast<double>(m_target)
                                    : static_cast<double>(size) > 0.97 * static_cast<double>(m_previousSize);
    if (shrink) {
        const int longSide = std::max(m_plan.width, m_plan.height);
        if (longSide <= TargetSize::photoFloor)
            return Verdict::cannotFit;
        const double scale = std::max(longSide * 0.75, static_cast<double>(TargetSize::photoFloor)) / longSide;
        m_plan.width = TargetSize::evenSide(m_plan.width, scale);
        m_plan.height = TargetSize::evenSide(m_plan.height, scale);
    }
    if (m_plan.videoBitRate < TargetSize::lowestVideoBitRate)
        return Verdict::cannotFit;
    ++m_pass;
    m_previousSize = size;
    return Verdict::again;
}

} // namespace Features::Compress
