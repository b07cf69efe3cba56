#pragma once

#include "Platform/System/ApplicationLocationFacts.h"

namespace Platform::Linux {

// The executable from /proc/self/exe, the downloads folder from the XDG user
// folders, a volume from statvfs and the mount table.
class LinuxApplicationLocationFacts : public ApplicationLocationFacts {
public:
    QString executablePath() override;
    QString homeFolder() override;
    QString downloadsFolder() override;
    std::optional<Volume> volume(const QString& path) override;
    bool fileExists(const QString& path) override;
};

} // namespace Platform::Linux
