#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

// System-wide hot keys. Combinations are given in the stored numbering of
// keys and modifier bits; the backend translates them to the desktop's keys.
// Used from the GUI thread only.
class HotKeyBackend {
public:
    // What `grab` gives besides a desktop error code.
    static constexpr int granted = 0;
    static constexpr int unavailable = -1; // no desktop to grab keys on
    static constexpr int unknownKey = -2;  // the key has no counterpart here

    using PressHandler = std::function<void(uint32_t id)>;

    virtual ~HotKeyBackend() = default;

    // Sets the one receiver of presses, called on the GUI thread with the id
    // the pressed hot key was grabbed under; false when presses cannot be
    // received (the caller tries again later).
    virtual bool installPressHandler(PressHandler handler) = 0;

    // `granted`, or why the combination cannot be had (a combination that is
    // already held, by this program or another, is refused).
    virtual int grab(uint32_t id, uint32_t keyCode, uint32_t carbonModifiers) = 0;

    // Lets go of the hot key grabbed under this id; unknown ids do nothing.
    virtual void release(uint32_t id) = 0;

    // Keys typed right after a press would reach the window in front before
    // a window opened by the press has focus. The backend holds them back
    // until the event loop has run what the press queued; a window opening
    // there calls `keepHeldKeys` to hold them on until it has focus, then
    // `handHeldKeysTo` itself. Both do nothing when no keys are held.
    virtual void keepHeldKeys() {}
    virtual void handHeldKeysTo(uint32_t window) { (void)window; }
};

} // namespace Platform
