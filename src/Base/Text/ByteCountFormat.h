#pragma once

#include <QString>

namespace Base {

// Sizes of files as the person reads them: decimal units (1 KB is 1000
// bytes), whole bytes and kilobytes, one decimal for megabytes and two from
// gigabytes up, without trailing zeros ("999 bytes", "12 KB", "12.3 MB",
// "1.25 GB").
class ByteCountFormat {
public:
    static QString file(qint64 bytes);
};

} // namespace Base
