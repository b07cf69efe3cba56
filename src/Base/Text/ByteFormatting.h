#pragma once

#include <QString>
#include <QtGlobal>

namespace Base {

// The one way sizes and rates are written in readouts, logs and pages: "B",
// "KB", "MB", "GB", "TB"; below 10 of a unit one decimal, else none. Never
// follows the person's locale, so the same count reads the same everywhere.
class ByteFormatting {
public:
    // Decimal steps of 1000: storage and transfer amounts.
    static QString size(quint64 bytes);
    // Binary steps of 1024 with the same unit letters: memory amounts.
    static QString memorySize(quint64 bytes);
    // Decimal steps followed by "/s"; a negative or NaN rate counts as 0.
    static QString rate(double bytesPerSecond);
};

} // namespace Base
