#include "Platform/Hardware/SysfsFile.h"

#include "Base/Files/SmallFile.h"

namespace Platform::Linux {

std::optional<QByteArray> SysfsFile::read(const QString& path)
{
    // Attribute files are at most a page; some report errors only on read.
    return Base::SmallFile::read(path, 64 * 1024);
}

std::optional<QString> SysfsFile::text(const QString& path)
{
    const std::optional<QByteArray> bytes = read(path);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(bytes->trimmed());
}

std::optional<qint64> SysfsFile::integer(const QString& path)
{
    const std::optional<QByteArray> bytes = read(path);
    return bytes ? integer(*bytes) : std::nullopt;
}

std::optional<qint64> SysfsFile::integer(const QByteArray& digits)
{
    bool ok = false;
    const qint64 value = digits.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace Platform::Linux
