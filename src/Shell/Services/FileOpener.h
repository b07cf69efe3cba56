#pragma once

#include <QString>

namespace Shell {

// Opening a file with its type's default application, never running it, off
// the GUI thread, as other features open what they saved (a container's
// log); the palette provides it. GUI thread.
class FileOpener {
public:
    virtual ~FileOpener() = default;

    virtual void open(const QString& path) = 0;
};

} // namespace Shell
