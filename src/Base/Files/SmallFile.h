#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Base {

// Reads kernel and configuration files of a few kilobytes, many times a
// minute: the buffer grows with what is read, never to the cap up front.
class SmallFile {
public:
    // At most `cap` bytes from the start; nothing when the file cannot be
    // opened or a read fails (some kernel attributes fail only on read).
    static std::optional<QByteArray> read(const QString& path, qsizetype cap);
};

} // namespace Base
