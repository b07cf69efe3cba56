#pragma once

#include "Features/Compress/Plan/CompressionOutcome.h"

#include <functional>

namespace Features::Compress {

// A copy of one video under a size: planned from its length, then encoded at
// an average bit rate up to three times, each pass corrected by what the last
// one made. Only a copy at or under the target is kept.
class TargetVideoTranscode {
public:
    using Progress = std::function<void(double)>;
    using Cancelled = std::function<bool()>;

    // Synchronous; runs on a worker. One log line per pass.
    static CompressionOutcome run(const QString& source, qint64 target, const Progress& progress,
                                  const Cancelled& cancelled);
};

} // namespace Features::Compress
