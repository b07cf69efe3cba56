#pragma once

#include "Features/Compress/Plan/CompressionError.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <variant>

namespace Features::Compress {

// The search for the largest pixel size, and within it the highest quality,
// whose encoding is at most the target: pixels are preferred to quality.
class PhotoFit {
public:
    static constexpr double lowestQuality = 0.1;
    static constexpr int halvingSteps = 6;

    struct Fitted {
        QByteArray data;
        double quality = 0;
        std::optional<int> longSide; // none when the photo kept its own size
    };
    // An encoding at a quality, limited to a long side when one is given.
    using Encode = std::function<std::optional<QByteArray>(double quality, std::optional<int> maxPixel)>;

    static std::variant<Fitted, CompressionError> fit(int longSide, bool lossy, double ceiling, qint64 target,
                                                      const Encode& encode);
};

} // namespace Features::Compress
