#pragma once

#include "Platform/LazyBackend.h"
#include "Platform/Storage/StorageBackends.h"

namespace Platform::Linux {

class GioFileOpeners;
class LinuxBlockDevices;
class LinuxCloneProbe;
class LinuxMountedVolumes;
class LinuxTrash;
class LinuxVolumeInfo;
class UDisksVolumeEjector;
class UDisksDiskImages;

// The person's trash and volumes, each made on first use.
class LinuxStorageBackends : public StorageBackends {
public:
    LinuxStorageBackends();
    ~LinuxStorageBackends() override;

    Trash& trash() override;
    MountedVolumes& mountedVolumes() override;
    const VolumeInfo& volumeInfo() override;
    BlockDevices& blockDevices() override;
    VolumeEjector& volumeEjector() override;
    CloneProbe& cloneProbe() override;
    FileOpeners& fileOpeners() override;
    DiskImageBackend& diskImages() override;

private:
    LazyBackend<LinuxTrash> m_trash;
    LazyBackend<LinuxMountedVolumes> m_mountedVolumes;
    LazyBackend<LinuxVolumeInfo> m_volumeInfo;
    LazyBackend<LinuxBlockDevices> m_blockDevices;
    LazyBackend<UDisksVolumeEjector> m_volumeEjector;
    LazyBackend<LinuxCloneProbe> m_cloneProbe;
    LazyBackend<GioFileOpeners> m_fileOpeners;
    LazyBackend<UDisksDiskImages> m_diskImages;
};

} // namespace Platform::Linux
