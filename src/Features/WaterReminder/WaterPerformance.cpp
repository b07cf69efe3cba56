#include "Features/WaterReminder/WaterPerformance.h"

#include <algorithm>
#include <cmath>

namespace Features::WaterReminder {

double WaterPerformance::durationFor(double visibleWidth, bool reduced)
{
    if (reduced)
        return 6;
    const double w = WaterCharacterPose::clamp((visibleWidth - 1600) / 1400);
    return 14 + 3 * w;
}

QRect WaterPerformance::panelFrame(const QRectF& visible, const WaterCharacterPose& pose)
{
    const bool bubble = pose.bubble > 0.01;
    const int width = bubble ? 132 : 112;
    const int height = bubble ? 160 : 130;
    const double x = visible.left() - 56 + (visible.width() + 112) * pose.travel - width / 2.0;
    const double rounded = std::isfinite(x) ? std::round(x) : visible.left();
    return {int(std::clamp(rounded, -1e9, 1e9)), int(std::lround(visible.bottom())) - height, width, height};
}

std::optional<WaterCharacterPose> WaterPerformance::currentPose() const
{
    if (m_stage == Stage::performing) {
        const double p = m_elapsed / m_duration;
        if (!(p < 1))
            return std::nullopt;
        return m_reduced ? WaterCharacterPose::still(p) : WaterCharacterPose::at(p);
    }
    if (!m_reduced)
        return WaterCharacterPose::leaving(m_from, m_elapsed, m_celebrates);
    if (!(m_elapsed < fadeSeconds))
        return std::nullopt;
    WaterCharacterPose fading = m_from;
    fading.opacity *= 1 - m_elapsed / fadeSeconds;
    fading.mouthOpen = 1;
    fading.bubble = 0;
    return fading;
}

bool WaterPerformance::leave(const WaterCharacterPose& current, bool celebrates)
{
    if (m_stage != Stage::performing)
        return false;
    m_stage = Stage::leaving;
    m_from = current;
    m_elapsed = 0;
    m_celebrates = celebrates;
    return true;
}

} // namespace Features::WaterReminder
