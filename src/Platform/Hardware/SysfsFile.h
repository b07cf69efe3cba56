#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform::Linux {

// Reads the small text files of sysfs. A file that is missing or that we may
// not read gives nothing; permissions are never changed to get at one.
class SysfsFile {
public:
    static std::optional<QByteArray> read(const QString& path);
    // The file's text without surrounding white space.
    static std::optional<QString> text(const QString& path);
    // A whole decimal number that fits in 64 bits, or nothing.
    static std::optional<qint64> integer(const QString& path);
    static std::optional<qint64> integer(const QByteArray& digits);
};

} // namespace Platform::Linux
