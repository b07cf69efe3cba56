#include "Platform/Desktop/LinuxDesktopBackends.h"

#include "Platform/Desktop/LinuxApplicationHost.h"
#include "Platform/Desktop/LinuxFileManager.h"
#include "Platform/Desktop/LinuxFrontmostApplication.h"
#include "Platform/Desktop/TrayStatusItem.h"

namespace Platform::Linux {

LinuxDesktopBackends::LinuxDesktopBackends() = default;

LinuxDesktopBackends::~LinuxDesktopBackends() = default;

ApplicationHost& LinuxDesktopBackends::applicationHost()
{
    return m_applicationHost.get();
}

FrontmostApplication& LinuxDesktopBackends::frontmostApplication()
{
    return m_frontmostApplication.get();
}

StatusItem& LinuxDesktopBackends::statusItem()
{
    return m_statusItem.get();
}

FileManager& LinuxDesktopBackends::fileManager()
{
    return m_fileManager.get();
}

} // namespace Platform::Linux
