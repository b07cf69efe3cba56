#pragma once

#include "Platform/LazyBackend.h"
#include "Platform/Storage/StorageBackends.h"

namespace Platform::Linux {

class LinuxBlockDevices;
class LinuxCloneProbe;
class LinuxMountedVolumes;
class LinuxTrash;
class UDisksVolumeEjector;

// The person's trash and volumes, and the clone probe, each made on first use.
class LinuxStorageBackends : public StorageBackends {
public:
    LinuxStorageBackends();
    ~LinuxStorageBackends() override;

    Trash& trash() override;
    MountedVolumes& mountedVolumes() override;
    BlockDevices& blockDevices() override;
    VolumeEjector& volumeEjector() override;
    CloneProbe& cloneProbe() override;

private:
    LazyBackend<LinuxTrash> m_trash;
    LazyBackend<LinuxMountedVolumes> m_mountedVolumes;
    LazyBackend<LinuxBlockDevices> m_blockDevices;
    LazyBackend<UDisksVolumeEjector> m_volumeEjector;
    LazyBackend<LinuxCloneProbe> m_cloneProbe;
};

} // namespace Platform::Linux
