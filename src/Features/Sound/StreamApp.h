#pragma once

#include <QString>

namespace Platform {
struct SoundStream;
}

namespace Features::Sound {

// Which app a stream belongs to, as levels and pins are kept: the id the
// app gave, else its program's name; empty when it gave neither.
class StreamApp {
public:
    static QString keyOf(const Platform::SoundStream& stream);
};

} // namespace Features::Sound
