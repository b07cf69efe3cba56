#pragma once

#include "Features/Compress/Plan/CompressionOutcome.h"

#include <QStringList>

#include <functional>

namespace Features::Compress {

struct VideoProbe;

// A smaller copy of one video by the first export preset that can be used
// for it, into the "Compressed" folder beside it: written under a hidden
// temporary name and moved to its final name once complete.
class VideoExport {
public:
    using Progress = std::function<void(double)>;
    using Cancelled = std::function<bool()>;

    // Synchronous; runs on a worker.
    static CompressionOutcome run(const QString& source, const QStringList& presets, const Progress& progress,
                                  const Cancelled& cancelled);
    // The first preset whose encoder exists, when the video decodes at all.
    static QString preset(const VideoProbe& probe, const QStringList& presets,
                          const std::function<bool(const QString&)>& hasEncoder);
};

} // namespace Features::Compress
