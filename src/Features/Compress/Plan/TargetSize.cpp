#include "Features/Compress/Plan/TargetSize.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Features::Compress {

namespace {

int targetLongSideLimit(qint64 videoBitRate)
{
    if (videoBitRate >= 4'000'000)
        return 1920;
    if (videoBitRate >= 1'800'000)
        return 1280;
    if (videoBitRate >= 800'000)
        return 960;
    return 640;
}

// Doubles past the range of 64-bit counts are held at its ends.
qint64 truncatedCount(double value)
{
    constexpr double largest = 9.2e18;
    if (std::isnan(value))
        return 0;
    return static_cast<qint64>(std::clamp(value, -largest, largest));
}

} // namespace

const QList<qint64>& TargetSize::photoPresets()
{
    static const QList<qint64> presets{200'000, 500'000, 1'000'000, 2'000'000};
    return presets;
}

const QList<qint64>& TargetSize::videoPresets()
{
    static const QList<qint64> presets{10'000'000, 25'000'000, 50'000'000, 100'000'000};
    return presets;
}

QList<int> TargetSize::longSides(int from, int floor)
{
    QList<int> sides{from};
    if (floor >= from)
        return sides;
    double running = from * 0.8;
    while (static_cast<int>(running) > floor) {
        sides.append(static_cast<int>(running));
        running *= 0.8;
    }
    sides.append(floor);
    return sides;
}

int TargetSize::evenSide(double side, double scale)
{
    const double half = std::round(std::abs(side) * scale * 0.5);
    return std::max(2, static_cast<int>(std::min(half, 1e9)) * 2);
}

std::variant<TargetSize::VideoPlan, TargetSize::Refusal> TargetSize::videoPlan(qint64 targetBytes, double duration,
                                                                               double width, double height, bool hasAudio)
{
    if (!std::isfinite(duration) || duration <= 0)
        return Refusal::unknownDuration;
    const qint64 total = truncatedCount(static_cast<double>(targetBytes) * 8 * 0.9 / duration);
    const int audio = hasAudio ? audioBitRate : 0;
    const qint64 video = total - audio;
    if (video < lowestVideoBitRate)
        return Refusal::tooLong;
    const double longSide = std::round(std::max(std::abs(width), std::abs(height)));
    double scale = 1;
    if (longSide == 1)
        scale = 2;
    else if (longSide > 0)
        scale = std::min(longSide, static_cast<double>(targetLongSideLimit(video))) / longSide;
    VideoPlan plan;
    plan.videoBitRate = video;
    if (hasAudio)
        plan.audioBitRate = audioBitRate;
    plan.width = evenSide(width, scale);
    plan.height = evenSide(height, scale);
    return plan;
}

} // namespace Features::Compress
