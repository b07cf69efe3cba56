#include "Features/Input/Mouse/SmoothScrollAnimator.h"

#include <algorithm>
#include <cmath>

namespace Features::Input {

void SmoothScrollAnimator::add(double dy, double dx, double now)
{
    if (isActive) {
        dy += totalY - double(sentY);
        dx += totalX - double(sentX);
    }
    totalY = dy;
    totalX = dx;
    sentY = 0;
    sentX = 0;
    start = now;
    remainingY = dy;
    remainingX = dx;
    isActive = dy != 0 || dx != 0;
}

SmoothScrollAnimator::Step SmoothScrollAnimator::step(double now)
{
    if (!isActive)
        return {};
    double progress = 1;
    if (duration > 0) {
        progress = (now - start) / duration;
        progress = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
    }
    const bool finished = progress >= 1;
    const double eased = 1 - std::pow(1 - progress, 3);
    // std::round rounds halves away from zero.
    const int64_t targetY = int64_t(std::round(finished ? totalY : totalY * eased));
    const int64_t targetX = int64_t(std::round(finished ? totalX : totalX * eased));
    const Step answer{targetY - sentY, targetX - sentX};
    sentY = targetY;
    sentX = targetX;
    remainingY = totalY - double(targetY);
    remainingX = totalX - double(targetX);
    if (finished)
        isActive = false;
    return answer;
}

} // namespace Features::Input
