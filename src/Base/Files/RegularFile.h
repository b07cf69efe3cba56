#pragma once

#include "Base/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Base {

// Reads a file that others can write: a package, a sandboxed program, a
// dotfile manager. Only a regular file of at most `cap` bytes is read (a
// link is followed); a FIFO, a device or a folder in its place is refused
// without waiting on it, and a larger file is refused without reading it.
class RegularFile {
public:
    // Nothing when there is no such file; otherwise its bytes, or why they
    // were not read, as one sentence.
    static Result<std::optional<QByteArray>> read(const QString& path, qsizetype cap);
};

} // namespace Base
