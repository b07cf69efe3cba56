#pragma once

#include "Platform/Clipboard/PasteboardContents.h"

#include <QStringList>

#include <optional>

namespace Platform {

// One read of the clipboard: the types on offer and, when the reader let
// those types through, the first contents present.
struct PasteboardReading {
    QStringList types;
    std::optional<PasteboardContents> contents;
    // The contents were larger than the reads' limits and were left unread.
    bool tooLarge = false;
};

} // namespace Platform
