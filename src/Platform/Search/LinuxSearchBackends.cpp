#include "Platform/Search/LinuxSearchBackends.h"

#include "Platform/Search/IndexedMetadataSearch.h"

namespace Platform::Linux {

LinuxSearchBackends::LinuxSearchBackends() = default;

LinuxSearchBackends::~LinuxSearchBackends() = default;

MetadataSearch& LinuxSearchBackends::metadataSearch()
{
    return m_metadataSearch.get();
}

} // namespace Platform::Linux
