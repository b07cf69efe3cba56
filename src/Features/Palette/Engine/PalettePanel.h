#pragma once

namespace Features::Palette {

// The palette's window as its controller drives it: made once, then only
// shown and hidden. The window hands every key to the controller first.
class PalettePanel {
public:
    virtual ~PalettePanel() = default;

    virtual bool isShowing() const = 0;
    // Places it on the screen with the pointer, shows it and takes the
    // keyboard focus.
    virtual void present() = 0;
    virtual void orderOut() = 0;
    // No text selected in the focused field and the caret after its last
    // character (also when no field has the focus).
    virtual bool caretIsAtEnd() const = 0;
};

} // namespace Features::Palette
