#pragma once

#include "Platform/Desktop/AppIdentity.h"

#include <optional>

namespace Platform {

// Who holds what the clipboard offers: this program, or another one as its
// owner window names it.
struct PasteboardHolder {
    // This program made the copy.
    bool isOurs = false;
    // The other program as the desktop knows it; nothing when its window
    // names no program (as xclip's does).
    std::optional<AppIdentity> app;

    bool operator==(const PasteboardHolder&) const = default;
};

} // namespace Platform
