#pragma once

#include "Features/QRCode/QREncoder.h"

#include <QString>

namespace Features::QRCode {

// Why no code was made for a payload.
struct QRCodeError {
    static constexpr int maximumBytes = QREncoder::maximumBytes;

    enum class Kind { tooLong, generatorFailed };
    Kind kind = Kind::generatorFailed;
    int bytes = 0; // tooLong: the payload's UTF-8 length

    // What the row that cannot run says.
    QString sentence() const;
    // Its requirement: "Too long" for the byte limit, "No code" when the
    // encoder refused a payload that fits.
    QString requirement() const;

    bool operator==(const QRCodeError&) const = default;
};

} // namespace Features::QRCode
