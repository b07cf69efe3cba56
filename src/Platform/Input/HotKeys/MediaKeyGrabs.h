#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

// Whether some program takes the media keys Tessary posts: the desktop's
// media-key handler holds them as global keys. GUI thread.
class MediaKeyGrabs {
public:
    virtual ~MediaKeyGrabs() = default;

    // Whether a program holds the media key of this auxiliary key number
    // (16 play, 19 next, 20 previous); none where that cannot be told.
    virtual std::optional<bool> isHeld(int64_t auxiliaryKey) = 0;
};

} // namespace Platform
