#pragma once

#include "Core/Payload/Payload.h"

#include <QString>

#include <optional>

namespace Features::Clipboard {

// A copy the monitor accepted, with the application that was in front.
struct ClipboardCapture {
    Core::Payload payload;
    std::optional<QString> sourceDesktopID;
    std::optional<QString> sourceAppName;

    bool operator==(const ClipboardCapture&) const = default;
};

} // namespace Features::Clipboard
