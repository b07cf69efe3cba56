#pragma once

#include "Features/Sound/AudioPriorityState.h"

#include <QStringList>

#include <optional>

namespace Features::Sound {

// One pass of device priority over one kind: whether the default should
// move to the most preferred connected device. It moves when the hardware
// changed (the default went away, the preferred device or the default just
// connected, there is no default) and never within 15 s of the person's own
// choice; a change of the default that is neither the pass's own switch, a
// lost device nor the server following a fresh device is the person's.
class AudioPriorityPass {
public:
    static constexpr qint64 freshMs = 5000;
    static constexpr qint64 respectMs = 15000;
    static constexpr qint64 ownSwitchMs = 5000;

    // Brings `state` up to `now`; the device to switch to, if any. The
    // caller then reports `switched` or `keptAsIs`.
    static std::optional<QString> decide(AudioPriorityState& state, const QStringList& present,
                                         const std::optional<QString>& current, const QStringList& priority, qint64 now);
    static void switched(AudioPriorityState& state, const QString& target, const QStringList& present, qint64 now);
    static void keptAsIs(AudioPriorityState& state, const std::optional<QString>& current, const QStringList& present);
};

} // namespace Features::Sound
