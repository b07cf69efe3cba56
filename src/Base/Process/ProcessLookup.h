#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace Base {

// What the kernel tells about a process by its id. Nothing, silently, when the
// process has exited or belongs to someone we may not inspect. Stateless; any
// thread may call it.
class ProcessLookup {
public:
    // The absolute path of the process's executable.
    static std::optional<QString> executablePath(int32_t processId);
    // The launch arguments, the program's own name or path as launched first.
    static std::optional<QStringList> launchArguments(int32_t processId);

    // The arguments in the kernel's command-line record: each ends in a zero
    // byte (the last one may not); empty arguments are kept. Invalid UTF-8 is
    // repaired.
    static std::optional<QStringList> argumentsFromCommandLine(const QByteArray& record);
};

} // namespace Base
