#include "Platform/System/LinuxMachineIdentity.h"

#include <QFile>

#include <unistd.h>

namespace Platform::Linux {

namespace {

// The files are small; the cap keeps an odd one from being read whole.
constexpr qint64 identityFileLimit = 1 << 20;

std::optional<QByteArray> identityFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Proc files report no size: read until the end or the cap.
    QByteArray bytes = file.read(identityFileLimit);
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QByteArray> LinuxMachineIdentity::osRelease()
{
    if (auto text = identityFile(QStringLiteral("/etc/os-release")))
        return text;
    return identityFile(QStringLiteral("/usr/lib/os-release"));
}

std::optional<QByteArray> LinuxMachineIdentity::processorInfo()
{
    return identityFile(QStringLiteral("/proc/cpuinfo"));
}

std::optional<QByteArray> LinuxMachineIdentity::kernelStatistics()
{
    return identityFile(QStringLiteral("/proc/stat"));
}

std::optional<QString> LinuxMachineIdentity::firmwareField(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return std::nullopt;
    const auto bytes = identityFile(QStringLiteral("/sys/class/dmi/id/") + name);
    if (!bytes)
        return std::nullopt;
    const QString value = QString::fromUtf8(*bytes).trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

std::optional<quint64> LinuxMachineIdentity::physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::nullopt;
    return quint64(pages) * quint64(pageSize);
}

} // namespace Platform::Linux
