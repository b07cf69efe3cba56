#pragma once

#include <QString>

#include <functional>

namespace Platform {

// Shows a file for a quick look.
class FilePreviewer {
public:
    virtual ~FilePreviewer() = default;
    // In the desktop's previewer, replacing the file it shows; where none
    // answers, calls `noPreviewer` instead. GUI thread; returns at once.
    virtual void preview(const QString& path, std::function<void()> noPreviewer) = 0;
    // Hands the file to its type's default application. Callers first make
    // sure that handler would show the file and not run it.
    virtual void openInDefaultApplication(const QString& path) = 0;
};

} // namespace Platform
