#pragma once

#include "Features/QRCode/QRMatrix.h"

#include <QByteArray>

#include <optional>

namespace Features::QRCode {

// A QR code in byte mode at error correction level M, in the smallest of
// versions 1 to 40 that holds the bytes: Reed–Solomon blocks, module
// placement, and the mask with the lowest penalty (the standard's four rules,
// scored as libqrencode scores them, so both make the same matrix). Pure.
class QREncoder {
public:
    // The most bytes a code holds at level M in byte mode (version 40).
    static constexpr int maximumBytes = 2331;

    // Nothing when the bytes are empty or too many.
    static std::optional<QRMatrix> encode(const QByteArray& bytes);
    // The smallest version that holds `bytes` bytes, or 0.
    static int version(int bytes);
    // Rules 1 to 3 of the mask penalty (runs of five, 2×2 blocks,
    // finder-like patterns) for any square of 1 to 177 modules.
    static int patternPenalty(const QRMatrix& matrix);
};

} // namespace Features::QRCode
