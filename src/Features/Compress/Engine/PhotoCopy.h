#pragma once

#include "Features/Compress/Plan/CompressionOutcome.h"
#include "Features/Compress/Plan/PhotoFormat.h"

#include <QSet>

#include <optional>

namespace Features::Compress {

// One photo copied into its "Compressed" folder, in the chosen format at a
// quality or fitted under a size; reads only its arguments, off the GUI thread.
class PhotoCopy {
public:
    static CompressionOutcome make(const QString& original, PhotoFormat format, double quality,
                                   std::optional<qint64> target, const QSet<QString>& writable);
};

} // namespace Features::Compress
