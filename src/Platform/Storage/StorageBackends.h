#pragma once

namespace Platform {

class BlockDevices;
class CloneProbe;
class DiskImageBackend;
class FileOpeners;
class MountedVolumes;
class Trash;
class VolumeEjector;
class VolumeInfo;

// The person's files beyond the application's own: the trash, the mounted
// volumes, their space as the storage scans read it, the drives behind them
// and ejecting them, which files share
// their blocks, the applications that open a file, and disk images attached
// as loop devices.
class StorageBackends {
public:
    virtual ~StorageBackends() = default;

    virtual Trash& trash() = 0;
    virtual MountedVolumes& mountedVolumes() = 0;
    virtual const VolumeInfo& volumeInfo() = 0;
    virtual BlockDevices& blockDevices() = 0;
    virtual VolumeEjector& volumeEjector() = 0;
    virtual CloneProbe& cloneProbe() = 0;
    virtual FileOpeners& fileOpeners() = 0;
    virtual DiskImageBackend& diskImages() = 0;
};

} // namespace Platform
