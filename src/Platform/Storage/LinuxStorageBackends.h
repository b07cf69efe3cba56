#pragma once

#include "Platform/LazyBackend.h"
#include "Platform/Storage/StorageBackends.h"

namespace Platform::Linux {

class LinuxBlockDevices;
class LinuxMountedVolumes;
class LinuxTrash;
class UDisksVolumeEjector;

// The person's trash and volumes, each made on first use.
class LinuxStorageBackends : public StorageBackends {
public:
    LinuxStorageBackends();
    ~LinuxStorageBackends() override;

    Trash& trash() override;
    MountedVolumes& mountedVolumes() override;
    BlockDevices& blockDevices() override;
    VolumeEjector& volumeEjector() override;

private:
    LazyBackend<LinuxTrash> m_trash;
    LazyBackend<LinuxMountedVolumes> m_mountedVolumes;
    LazyBackend<LinuxBlockDevices> m_blockDevices;
    LazyBackend<UDisksVolumeEjector> m_volumeEjector;
};

} // namespace Platform::Linux
