#pragma once

#include <QString>

#include <optional>

namespace Features::Sound {

// How one app's block in the volume mixer reads: its level, the class that
// level falls in, and whether it plays now. An app whose level could not be
// applied is `unmanaged`, with the reason.
struct MixerRowState {
    enum class Level { full, lowered, boosted, muted, unmanaged };

    float volume = 1;
    Level level = Level::full;
    bool isPlaying = false;
    QString message;

    static MixerRowState of(float volume, const std::optional<QString>& failure, bool isPlaying);

    // Lowered, boosted or muted; an unmanaged app only when its stored level
    // is not 100 %.
    bool showsReset() const;
    // "100%" for 100.05 % and for 99.8 %.
    QString percentText() const;

    bool operator==(const MixerRowState&) const = default;
};

} // namespace Features::Sound
