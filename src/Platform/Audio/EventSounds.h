#pragma once

#include <QString>

namespace Platform {

// Short sounds of the desktop's sound theme, played by their event name
// ("complete", "bell"). Never waits for the sound server; with no server, or
// a theme without the sound, nothing is heard.
class EventSounds {
public:
    virtual ~EventSounds() = default;

    virtual void play(const QString& eventId) = 0;
};

} // namespace Platform
