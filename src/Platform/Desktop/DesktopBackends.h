#pragma once

namespace Platform {

class ApplicationHost;
class FileManager;
class FrontmostApplication;
class StatusItem;

// The desktop's facilities: the application's place on it, what is in front,
// the tray icon, the file manager.
class DesktopBackends {
public:
    virtual ~DesktopBackends() = default;

    virtual ApplicationHost& applicationHost() = 0;
    virtual FrontmostApplication& frontmostApplication() = 0;
    virtual StatusItem& statusItem() = 0;
    virtual FileManager& fileManager() = 0;
};

} // namespace Platform
