#pragma once

#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class LinuxApplicationHost;
class LinuxFileManager;
class LinuxFrontmostApplication;
class TrayStatusItem;

// The application's place on this desktop, what is in front, the tray icon
// and the file manager, each made on first use.
class LinuxDesktopBackends : public DesktopBackends {
public:
    LinuxDesktopBackends();
    ~LinuxDesktopBackends() override;

    ApplicationHost& applicationHost() override;
    FrontmostApplication& frontmostApplication() override;
    StatusItem& statusItem() override;
    FileManager& fileManager() override;

private:
    LazyBackend<LinuxApplicationHost> m_applicationHost;
    LazyBackend<LinuxFrontmostApplication> m_frontmostApplication;
    LazyBackend<TrayStatusItem> m_statusItem;
    LazyBackend<LinuxFileManager> m_fileManager;
};

} // namespace Platform::Linux
