#pragma once

#include "Features/Compress/Photo/PhotoFit.h"

#include <QString>

#include <optional>
#include <variant>

namespace Features::Compress {

// Re-encodes one photo: every frame straight to a file at a quality, or
// fitted under a size in memory. Chooses no names and no folders.
class PhotoCompressor {
public:
    // Writes `destination`, which must not exist yet; leaves nothing there on failure.
    static std::optional<CompressionError> compress(const QString& source, const QString& destination,
                                                    const QString& type, double quality);
    static std::variant<PhotoFit::Fitted, CompressionError> fit(const QString& source, const QString& type,
                                                                double ceiling, qint64 target);
};

} // namespace Features::Compress
