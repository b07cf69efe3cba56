#pragma once

#include <QString>

#include <optional>

namespace Features::Compress {

struct CompressionJob;

// What a job's row reads.
class CompressionRowTexts {
public:
    // Minutes and seconds, no hours: 3725 s read "62:05".
    static QString duration(double seconds);
    // The original's size, "-" when unknown.
    static QString originalSize(const CompressionJob& job);
    // "12 MB → 3.1 MB, saved in Compressed" or "…, saved as IMG_1 2.heic".
    static QString doneLine(const CompressionJob& job);
    static QString keptLine(const CompressionJob& job);
    // The saving in whole percent, halves away from zero; none without a known original.
    static std::optional<int> savedPercent(const CompressionJob& job);
};

} // namespace Features::Compress
