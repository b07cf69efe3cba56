#pragma once

#include "Platform/Audio/AudioOutputDevice.h"
#include "Platform/Audio/AudioOutputDevices.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>
#include <optional>

namespace Features::Sound {

// The palette's sound family: the microphone's mute, one row per output that
// makes it the default, and moving on to the next output. Built from the
// sound server's copy as the palette opens; the runs name devices by uid, so
// a row stays the same row while its device is renamed.
class AudioPaletteRows {
public:
    struct State {
        // Nothing: no default input.
        std::optional<Platform::AudioOutputDevices::Input> microphone = {};
        QList<Platform::AudioOutputDevice> outputs = {};
        // The default output's id; nothing when unknown.
        std::optional<quint32> defaultOutput = {};
    };

    struct Runs {
        // The microphone's uid as the rows were built.
        std::function<void(const QString& uid)> toggleMicrophone = {};
        std::function<void(const QString& uid)> switchOutput = {};
        std::function<void()> cycle = {};
    };

    static QList<Shell::Action> rows(const State& state, const Runs& runs);
};

} // namespace Features::Sound
