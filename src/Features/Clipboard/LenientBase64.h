#pragma once

#include <QString>

#include <optional>

namespace Features::Clipboard {

// Base64 as people paste it: base64url or standard alphabet, padding present
// or not, whitespace around it and stray characters inside skipped. Gives the
// decoded text, or nothing when the bytes are missing or are not UTF-8.
struct LenientBase64 {
    static std::optional<QString> decoded(const QString& text);
};

} // namespace Features::Clipboard
