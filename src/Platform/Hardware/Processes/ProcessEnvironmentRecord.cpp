#include "Platform/Hardware/Processes/ProcessEnvironmentRecord.h"

namespace Platform::Linux {

std::optional<QByteArray> ProcessEnvironmentRecord::value(const QByteArray& record, const QByteArray& name)
{
    if (name.isEmpty() || name.contains('='))
        return std::nullopt;
    qsizetype start = 0;
    while (start < record.size()) {
        qsizetype end = record.indexOf('\0', start);
        if (end < 0)
            end = record.size();
        const qsizetype length = end - start;
        if (length > name.size() && record[start + name.size()] == '='
            && QByteArrayView(record).sliced(start, name.size()) == name)
            return record.mid(start + name.size() + 1, length - name.size() - 1);
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace Platform::Linux
