#pragma once

#include "Platform/Audio/SoundDevice.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Sound {

// Which output the cycling shortcut moves to: the one after the default in
// the list, wrapping at the end; the first when the default is not listed;
// none with fewer than two outputs.
class OutputCycle {
public:
    static std::optional<Platform::SoundDevice> next(const QString& currentUid,
                                                     const QList<Platform::SoundDevice>& devices);
};

} // namespace Features::Sound
