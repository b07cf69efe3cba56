#pragma once

#include <QString>

namespace Platform {

// Shows a file for a quick look.
class FilePreviewer {
public:
    virtual ~FilePreviewer() = default;
    // In the desktop's previewer, replacing the file it shows; where there is
    // none, in the file's default application. GUI thread; returns at once.
    virtual void preview(const QString& path) = 0;
};

} // namespace Platform
