#include "Base/Process/ProcessLookup.h"

#include "Base/Files/FileDescriptor.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Base {

namespace {

constexpr size_t pathBufferSize = 2048;

QByteArray procPath(int32_t processId, const char* entry)
{
    return QByteArray("/proc/") + QByteArray::number(processId) + '/' + entry;
}

std::optional<QByteArray> readAll(const QByteArray& path)
{
    const FileDescriptor descriptor(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.isValid())
        return std::nullopt;
    QByteArray contents;
    std::array<char, 4096> chunk;
    for (;;) {
        const ssize_t length = ::read(descriptor.get(), chunk.data(), chunk.size());
        if (length < 0 && errno == EINTR)
            continue;
        if (length < 0)
            return std::nullopt;
        if (length == 0)
            break;
        contents.append(chunk.data(), length);
    }
    return contents;
}

} // namespace

std::optional<QString> ProcessLookup::executablePath(int32_t processId)
{
    if (processId <= 0)
        return std::nullopt;
    std::array<char, pathBufferSize> buffer{};
    const ssize_t length = ::readlink(procPath(processId, "exe").constData(), buffer.data(), buffer.size());
    // A path that fills the whole buffer may have been cut short.
    if (length <= 0 || size_t(length) >= buffer.size())
        return std::nullopt;
    return QString::fromUtf8(buffer.data(), length);
}

std::optional<QStringList> ProcessLookup::launchArguments(int32_t processId)
{
    if (processId <= 0)
        return std::nullopt;
    const std::optional<QByteArray> record = readAll(procPath(processId, "cmdline"));
    return record ? argumentsFromCommandLine(*record) : std::nullopt;
}

std::optional<QStringList> ProcessLookup::argumentsFromCommandLine(const QByteArray& record)
{
    if (record.isEmpty())
        return std::nullopt;
    QStringList arguments;
    qsizetype start = 0;
    while (start < record.size()) {
        qsizetype end = record.indexOf('\0', start);
        if (end < 0)
            end = record.size();
        arguments.append(QString::fromUtf8(record.constData() + start, end - start));
        start = end + 1;
    }
    return arguments;
}

} // namespace Base
