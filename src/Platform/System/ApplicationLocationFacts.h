#pragma once

#include <QString>

#include <optional>

namespace Platform {

// What the file system says about where the running program lies, read
// without changing anything. Each answer stands alone, so a test gives a
// table of them.
class ApplicationLocationFacts {
public:
    struct Volume {
        bool readOnly = false;
        QString mountPoint;
    };

    virtual ~ApplicationLocationFacts() = default;

    // The running program's executable.
    virtual QString executablePath() = 0;
    virtual QString homeFolder() = 0;
    // The person's downloads folder, as the desktop names it.
    virtual QString downloadsFolder() = 0;
    // The mounted volume holding `path`; nothing when it cannot be read.
    virtual std::optional<Volume> volume(const QString& path) = 0;
    virtual bool fileExists(const QString& path) = 0;
};

} // namespace Platform
