#pragma once

#include "Platform/Audio/SoundDevice.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>
#include <optional>

namespace Features::Sound {

// One palette row per output that can play the alert sounds; the one they
// play on now, when the sound server says which, reads "Already in use".
class AlertSoundRows {
public:
    static QList<Shell::Action> rows(const QList<Platform::SoundDevice>& outputs,
                                     const std::optional<QString>& currentUid,
                                     std::function<void(const Platform::SoundDevice&)> select);
};

} // namespace Features::Sound
