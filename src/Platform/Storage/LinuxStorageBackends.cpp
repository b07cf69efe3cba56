#include "Platform/Storage/LinuxStorageBackends.h"

#include "Platform/Storage/GioFileOpeners.h"
#include "Platform/Storage/LinuxBlockDevices.h"
#include "Platform/Storage/LinuxCloneProbe.h"
#include "Platform/Storage/LinuxMountedVolumes.h"
#include "Platform/Storage/LinuxTrash.h"
#include "Platform/Storage/LinuxVolumeInfo.h"
#include "Platform/Storage/UDisksDiskImages.h"
#include "Platform/Storage/UDisksVolumeEjector.h"

namespace Platform::Linux {

LinuxStorageBackends::LinuxStorageBackends() = default;

LinuxStorageBackends::~LinuxStorageBackends() = default;

Trash& LinuxStorageBackends::trash()
{
    return m_trash.get();
}

MountedVolumes& LinuxStorageBackends::mountedVolumes()
{
    return m_mountedVolumes.get();
}

const VolumeInfo& LinuxStorageBackends::volumeInfo()
{
    return m_volumeInfo.get();
}

BlockDevices& LinuxStorageBackends::blockDevices()
{
    return m_blockDevices.get();
}

VolumeEjector& LinuxStorageBackends::volumeEjector()
{
    return m_volumeEjector.get();
}

CloneProbe& LinuxStorageBackends::cloneProbe()
{
    return m_cloneProbe.get();
}

FileOpeners& LinuxStorageBackends::fileOpeners()
{
    return m_fileOpeners.get();
}

DiskImageBackend& LinuxStorageBackends::diskImages()
{
    return m_diskImages.get();
}

} // namespace Platform::Linux
