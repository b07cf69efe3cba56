#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Features::Palette {

// A JSON Web Token read for a person to look at. Its signature is never
// checked: nothing here says the token is genuine, and rows that show one
// must say so (`unverifiedNote`).
struct JsonWebToken {
    QString header;  // the header's JSON exactly as it stood in the token
    QString payload; // likewise
    std::optional<QString> algorithm;   // "alg" when it is a string
    std::optional<QDateTime> issuedAt;  // "iat", seconds since 1970
    std::optional<QDateTime> expiresAt; // "exp", likewise

    // "header.payload.signature" (the signature may be empty); none for
    // anything else, bad base64url, a header without "alg", a payload that
    // is not an object, or text that is not UTF-8.
    static std::optional<JsonWebToken> decode(QStringView text);

    // What a row showing a decoded token says about its signature.
    static QString unverifiedNote() { return QStringLiteral("Signature not verified"); }

    bool operator==(const JsonWebToken&) const = default;
};

} // namespace Features::Palette
