#pragma once

#include "Shell/Contributions.h"

namespace Platform {
class AudioOutputDevices;
}

namespace Shell {

struct StatusMenuState;

// The status menu's Audio section: the sound system's outputs with the
// default ticked; choosing one makes it the default. Read afresh whenever the
// menu is built, so it follows outputs that come and go.
class AudioOutputMenu {
public:
    static void fill(StatusMenuState& state, Platform::AudioOutputDevices& outputs);
    // `device` is the chosen line's output id.
    static void select(Platform::AudioOutputDevices& outputs, const QVariant& device);
    static Contributions::MenuLine line(Platform::AudioOutputDevices& outputs);
};

} // namespace Shell
