#include "Features/Sound/MixerRowState.h"

#include "Base/Text/WholePercent.h"
#include "Features/Sound/MixerLevel.h"

#include <cmath>

namespace Features::Sound {

MixerRowState MixerRowState::of(float volume, const std::optional<QString>& failure, bool isPlaying)
{
    MixerRowState state{volume, Level::full, isPlaying, {}};
    if (failure) {
        state.level = Level::unmanaged;
        state.message = *failure;
        return state;
    }
    switch (MixerLevel::condition(volume)) {
    case MixerLevel::Condition::unity: state.level = Level::full; break;
    case MixerLevel::Condition::lowered: state.level = Level::lowered; break;
    case MixerLevel::Condition::boosted: state.level = Level::boosted; break;
    case MixerLevel::Condition::muted: state.level = Level::muted; break;
    }
    return state;
}

bool MixerRowState::showsReset() const
{
    switch (level) {
    case Level::lowered:
    case Level::boosted:
    case Level::muted: return true;
    case Level::unmanaged: return std::abs(volume - 1.0f) > 0.001f;
    case Level::full: return false;
    }
    return false;
}

QString MixerRowState::percentText() const
{
    return Base::WholePercent::text(volume);
}

} // namespace Features::Sound
