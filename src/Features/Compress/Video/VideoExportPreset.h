#pragma once

#include <QString>

#include <optional>

namespace Features::Compress {

// What an export preset's name stands for here: an encoder, the longest side
// the picture may keep and a constant rate factor; sound is AAC at 128 kbit/s.
struct VideoExportPreset {
    QString name;
    QString encoder;
    std::optional<int> longSideLimit; // none keeps the source's size
    int crf = 23;

    static std::optional<VideoExportPreset> named(const QString& name);
};

} // namespace Features::Compress
