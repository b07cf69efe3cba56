#include "Features/Sound/MixerLevel.h"

#include <algorithm>
#include <cmath>

namespace Features::Sound {

float MixerLevel::set(float requested, float ceiling)
{
    if (std::isnan(requested))
        return 0.0f;
    const float level = std::clamp(requested, 0.0f, ceiling);
    return std::abs(level - 1.0f) < 0.03f ? 1.0f : level;
}

MixerLevel::Condition MixerLevel::condition(float level)
{
    if (level <= 0.001f)
        return Condition::muted;
    if (level > 1.001f)
        return Condition::boosted;
    if (level < 0.999f)
        return Condition::lowered;
    return Condition::unity;
}

} // namespace Features::Sound
