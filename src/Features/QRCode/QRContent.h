#pragma once

#include <QString>

#include <optional>

namespace Features::QRCode {

// What a typed QR request holds: the exact text the code carries, a short
// label for titles and file names, and what Large Type shows instead of the
// payload (a network's name and password).
struct QRContent {
    enum class Kind { wifi, link, text };

    Kind kind = Kind::text;
    QString ssid;             // wifi only: the network's name
    bool hasPassword = false; // wifi only
    QString payload;
    QString label;
    std::optional<QString> readable;

    bool operator==(const QRContent&) const = default;
};

} // namespace Features::QRCode
