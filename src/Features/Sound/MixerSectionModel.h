#pragma once

#include "Features/Sound/MixerLevel.h"
#include "Features/Sound/MixerRowState.h"
#include "Platform/Audio/SoundDevice.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Sound {

// What the panel's volume mixer shows, worked out from the mixer's
// published state: which cards appear and the texts of its pickers.
class MixerSectionModel {
public:
    // The name of the device with that uid, or "—" when none is current or
    // it is not listed.
    static QString pickerTitle(const QList<Platform::SoundDevice>& devices, const std::optional<QString>& current);
    // The system sounds' output: the one the server keeps for them, else
    // "Follow default", as they then play wherever the default output is.
    static QString systemSoundsTitle(const QList<Platform::SoundDevice>& devices, const std::optional<QString>& kept);
    // The output card shows while either list offers a choice.
    static bool showsOutputCard(int outputCount, int systemOutputCount) { return outputCount >= 2 || systemOutputCount >= 2; }
    // The current input, when it is listed.
    static std::optional<Platform::SoundDevice> currentInput(const QList<Platform::SoundDevice>& inputs,
                                                             const QString& uid);
    // "48 kHz", "44.1 kHz".
    static QString rateLabel(double hertz);
    // The app's output pill and its help.
    static QString appOutputTitle(const std::optional<Platform::SoundDevice>& pinned);
    static QString appOutputHelp(const QString& app, const std::optional<Platform::SoundDevice>& pinned);
    // 0...1.5 with boost, else 0...1.
    static double sliderMaximum(bool allowsBoost) { return allowsBoost ? double(MixerLevel::boostCeiling) : 1.0; }
    static bool showsOwnAudioNote(const QList<MixerRowState>& rows);
    // The apps card with no app: that none plays, or that no sound server
    // answers (`serverAnswers` false).
    static QString noAppsText(std::optional<bool> serverAnswers);
    // The section's home tile line.
    static QString tileText(std::optional<bool> serverAnswers);
};

} // namespace Features::Sound
