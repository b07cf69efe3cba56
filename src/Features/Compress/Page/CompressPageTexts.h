#pragma once

#include "Features/Compress/Plan/CompressionQuality.h"
#include "Features/Compress/Plan/PhotoFormat.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Compress {

struct CompressionJob;

// The Compress page's words, from the engine's state.
class CompressPageTexts {
public:
    // "1 file", else the count grouped by the locale and " files".
    static QString fileCount(qsizetype count);
    // The total size, the summary of kinds and the note of the last add.
    static std::optional<QString> listDetail(const QList<CompressionJob>& jobs, const std::optional<QString>& skipped);
    // What the last add left out, or none when it took everything.
    static std::optional<QString> skippedNote(int notMedia, int overLimit, int jobLimit);
    // "2 made smaller, 1 could not be done."; none before anything finished.
    static std::optional<QString> sentence(const QList<CompressionJob>& jobs);
    static QString fitNote(bool photoTarget, bool videoTarget);
    static QString formatNote(PhotoFormat selected, const std::function<bool(PhotoFormat)>& isAvailable);
    static QString qualityNote(CompressionQuality quality);
    static QString qualityLabel(CompressionQuality quality);
    static QString compressButton(int waiting);
};

} // namespace Features::Compress
