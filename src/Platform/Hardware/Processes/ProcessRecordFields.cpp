#include "Platform/Hardware/Processes/ProcessRecordFields.h"

#include <limits>

namespace Platform::Linux {

namespace {

bool isRecordBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The `index`th figure of `text` (fields split at blanks), read as a whole
// unsigned decimal number.
std::optional<quint64> figureAt(QByteArrayView text, int index)
{
    qsizetype at = 0;
    for (int field = 0;; ++field) {
        while (at < text.size() && isRecordBlank(text[at]))
            ++at;
        const qsizetype start = at;
        while (at < text.size() && !isRecordBlank(text[at]) && text[at] != '\n')
            ++at;
        if (start == at)
            return std::nullopt;
        if (field < index)
            continue;
        return ProcessRecordFields::wholeNumber(text.sliced(start, at - start));
    }
}

// The rest of the line that starts with `name`, or nothing.
std::optional<QByteArrayView> lineAfter(QByteArrayView text, QByteArrayView name)
{
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(at, end - at);
        if (line.startsWith(name))
            return line.sliced(name.size());
        at = end + 1;
    }
    return std::nullopt;
}

} // namespace

std::optional<quint64> ProcessRecordFields::wholeNumber(QByteArrayView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (char c : digits)
        if (c < '0' || c > '9' || __builtin_mul_overflow(value, 10u, &value)
            || __builtin_add_overflow(value, quint64(c - '0'), &value))
            return std::nullopt;
    return value;
}

std::optional<quint32> ProcessRecordFields::effectiveUser(QByteArrayView status)
{
    const auto rest = lineAfter(status, "Uid:");
    if (!rest)
        return std::nullopt;
    const auto user = figureAt(*rest, 1);
    if (!user || *user > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return quint32(*user);
}

std::optional<quint64> ProcessRecordFields::residentPages(QByteArrayView statm)
{
    return figureAt(statm, 1);
}

std::optional<ProcessRecordFields::StorageBytes> ProcessRecordFields::storageBytes(QByteArrayView io)
{
    const auto read = lineAfter(io, "read_bytes:");
    const auto written = lineAfter(io, "write_bytes:");
    if (!read || !written)
        return std::nullopt;
    const auto readBytes = figureAt(*read, 0);
    const auto writtenBytes = figureAt(*written, 0);
    if (!readBytes || !writtenBytes)
        return std::nullopt;
    return StorageBytes{*readBytes, *writtenBytes};
}

} // namespace Platform::Linux
