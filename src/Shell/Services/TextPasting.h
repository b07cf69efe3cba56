#pragma once

#include "Base/Result.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace Shell {

// Pastes into the window in front as its own paste keystroke would (Ctrl+V,
// Ctrl+Shift+V in a terminal), and types texts into it as key presses,
// where input may be posted; the clipboard feature provides it.
class TextPasting {
public:
    // Every key of a typed text carries this in its events, so the snippet
    // expander tells them from the person's typing.
    static constexpr int64_t typedKeysMarker = 0x54534e4950505458; // "TSNIPPTX"

    virtual ~TextPasting() = default;

    // Puts the text on the clipboard and pastes it; false when no keystroke
    // could be posted (the text stays on the clipboard).
    virtual bool pasteText(const QString& text) = 0;
    // Presses BackSpace `erased` times, then types the text into the window
    // with the keyboard focus as its keys; neither selection is read or
    // written. `typed` is told on the calling thread once the keys were
    // posted, or the sentence why nothing could be typed; the caller does
    // not wait for the keys meanwhile.
    virtual void typeText(const QString& text, int erased, std::function<void(Base::Result<void>)> typed) = 0;
    // Presses the key with this virtual key code `count` times, marked as
    // typed, after what was typed before; `pressed` is told as `typed` is.
    virtual void pressKey(int64_t virtualKey, int count, std::function<void()> pressed) = 0;
};

} // namespace Shell
