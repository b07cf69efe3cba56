#pragma once

#include "Platform/LazyBackend.h"
#include "Platform/Storage/StorageBackends.h"

namespace Platform::Linux {

class LinuxCloneProbe;
class LinuxTrash;

// The person's trash, made on first use.
class LinuxStorageBackends : public StorageBackends {
public:
    LinuxStorageBackends();
    ~LinuxStorageBackends() override;

    Trash& trash() override;
    CloneProbe& cloneProbe() override;

private:
    LazyBackend<LinuxTrash> m_trash;
    LazyBackend<LinuxCloneProbe> m_cloneProbe;
};

} // namespace Platform::Linux
