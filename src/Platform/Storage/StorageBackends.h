#pragma once

namespace Platform {

class BlockDevices;
class CloneProbe;
class MountedVolumes;
class Trash;
class VolumeEjector;

// The person's files beyond the application's own: the trash, the mounted
// volumes, the drives behind them and ejecting them, and which files share
// their blocks.
class StorageBackends {
public:
    virtual ~StorageBackends() = default;

    virtual Trash& trash() = 0;
    virtual MountedVolumes& mountedVolumes() = 0;
    virtual BlockDevices& blockDevices() = 0;
    virtual VolumeEjector& volumeEjector() = 0;
    virtual CloneProbe& cloneProbe() = 0;
};

} // namespace Platform
