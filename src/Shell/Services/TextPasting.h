#pragma once

#include <QString>

namespace Shell {

// Pastes into the window in front as its own paste keystroke would (Ctrl+V,
// Ctrl+Shift+V in a terminal), where input may be posted; the clipboard
// feature provides it.
class TextPasting {
public:
    virtual ~TextPasting() = default;

    // Puts the text on the clipboard and pastes it; false when no keystroke
    // could be posted (the text stays on the clipboard).
    virtual bool pasteText(const QString& text) = 0;
    // Pastes the clipboard's text as plain text, with no history entry for
    // the rewrite; false when nothing was pasted.
    virtual bool pastePlain() = 0;
};

} // namespace Shell
