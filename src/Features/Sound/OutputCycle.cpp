#include "Features/Sound/OutputCycle.h"

namespace Features::Sound {

std::optional<Platform::SoundDevice> OutputCycle::next(const QString& currentUid,
                                                       const QList<Platform::SoundDevice>& devices)
{
    if (devices.size() < 2)
        return std::nullopt;
    for (qsizetype index = 0; index < devices.size(); ++index)
        if (devices[index].uid == currentUid)
            return devices[(index + 1) % devices.size()];
    return devices.first();
}

} // namespace Features::Sound
