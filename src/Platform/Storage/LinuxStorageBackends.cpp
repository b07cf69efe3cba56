#include "Platform/Storage/LinuxStorageBackends.h"

#include "Platform/Storage/LinuxCloneProbe.h"
#include "Platform/Storage/LinuxTrash.h"

namespace Platform::Linux {

LinuxStorageBackends::LinuxStorageBackends() = default;

LinuxStorageBackends::~LinuxStorageBackends() = default;

Trash& LinuxStorageBackends::trash()
{
    return m_trash.get();
}

CloneProbe& LinuxStorageBackends::cloneProbe()
{
    return m_cloneProbe.get();
}

} // namespace Platform::Linux
