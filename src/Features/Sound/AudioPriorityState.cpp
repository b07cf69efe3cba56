#include "Features/Sound/AudioPriorityState.h"

namespace Features::Sound {

AudioPriorityState AudioPriorityState::starting(const QStringList& present, const std::optional<QString>& current)
{
    AudioPriorityState state;
    state.known = QSet<QString>(present.cbegin(), present.cend());
    state.lastDefault = current;
    return state;
}

} // namespace Features::Sound
