#pragma once

namespace Platform {

// A watch on the sound outputs; dropping it ends the watch.
class AudioOutputWatch {
public:
    virtual ~AudioOutputWatch() = default;
};

} // namespace Platform
