#pragma once

#include <QString>

namespace Platform {
struct SoundStream;
}

namespace Features::Sound {

// Which app a stream belongs to, as the mixer lists its levels and pins: the
// name the app gave the server, else its program's; empty when it gave
// neither. Two streams of one program under two names are two apps.
class StreamApp {
public:
    static QString keyOf(const Platform::SoundStream& stream);
};

} // namespace Features::Sound
