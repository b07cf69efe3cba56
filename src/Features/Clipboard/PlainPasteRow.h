#pragma once

#include "Shell/Palette/Action.h"

#include <functional>

namespace Features::Clipboard {

// The palette's row that pastes the clipboard as plain text into the app in
// front; posting the paste needs the input permission.
class PlainPasteRow {
public:
    static Shell::Action row(std::function<void()> paste, bool mayPost);
};

} // namespace Features::Clipboard
