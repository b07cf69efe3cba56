#pragma once

#include <QString>
#include <QtGlobal>

namespace Base {

// The one way sizes and rates are written in readouts, logs and pages: "B",
// "KB", "MB", "GB", "TB" in steps of 1000, memory in "KiB", "MiB", "GiB",
// "TiB" in steps of 1024; below 10 of a unit one decimal, else none. Never
// follows the person's locale, so the same count reads the same everywhere.
class ByteFormatting {
public:
    // Decimal steps of 1000: storage and transfer amounts.
    static QString size(quint64 bytes);
    // Binary steps of 1024 under their own names: memory amounts, as
    // Linux's tools write them ("23.5 GiB" reads "24 GiB", never "24 GB").
    static QString memorySize(quint64 bytes);
    // Decimal steps followed by "/s"; a negative or NaN rate counts as 0.
    static QString rate(double bytesPerSecond);
};

} // namespace Base
