#include "UI/Overlays/HoldRingModel.h"

#include <algorithm>
#include <cmath>

namespace UI {

namespace {
// Far beyond any hold a person configures; keeps the conversion in range.
constexpr double longestHoldSeconds = 24 * 60 * 60;
} // namespace

void HoldRingModel::show(const QString& text, double seconds, Clock::time_point now)
{
    m_text = text;
    m_shown = true;
    m_start = now;
    const double bounded = std::isfinite(seconds) ? std::clamp(seconds, 0.0, longestHoldSeconds) : 0.0;
    m_duration = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bounded));
}

double HoldRingModel::progress(Clock::time_point now) const
{
    if (!m_shown)
        return 0.0;
    if (m_duration <= Clock::duration::zero())
        return 1.0;
    const double elapsed = std::chrono::duration<double>(now - m_start).count();
    const double total = std::chrono::duration<double>(m_duration).count();
    return std::clamp(elapsed / total, 0.0, 1.0);
}

} // namespace UI
