#pragma once

#include <QByteArray>

#include <optional>

namespace Platform::Linux {

// A process's /proc/<pid>/environ record: NAME=value entries, each ended by
// a zero byte (the last one may not be).
class ProcessEnvironmentRecord {
public:
    // The value of the first entry named `name`; nothing when none is.
    static std::optional<QByteArray> value(const QByteArray& record, const QByteArray& name);
};

} // namespace Platform::Linux
