#pragma once

namespace Platform {

class BlockDevices;
class MountedVolumes;
class Trash;
class VolumeEjector;

// The person's files beyond the application's own: the trash, the mounted
// volumes, the drives behind them and ejecting them.
class StorageBackends {
public:
    virtual ~StorageBackends() = default;

    virtual Trash& trash() = 0;
    virtual MountedVolumes& mountedVolumes() = 0;
    virtual BlockDevices& blockDevices() = 0;
    virtual VolumeEjector& volumeEjector() = 0;
};

} // namespace Platform
