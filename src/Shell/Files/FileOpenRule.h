#pragma once

#include <QString>

#include <optional>

namespace Shell {

// Whether a file may be handed to its default application. A program,
// script, shared library or launcher never is: its default handler would
// run it. Reads the file's type from the disk.
class FileOpenRule {
public:
    // The sentence that says why the file is not opened, or nothing when it may be.
    static std::optional<QString> refusal(const QString& path);
};

} // namespace Shell
