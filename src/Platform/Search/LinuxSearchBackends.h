#pragma once

#include "Platform/LazyBackend.h"
#include "Platform/Search/SearchBackends.h"

namespace Platform::Linux {

class IndexedMetadataSearch;

// The file indexes, made on first use.
class LinuxSearchBackends : public SearchBackends {
public:
    LinuxSearchBackends();
    ~LinuxSearchBackends() override;

    MetadataSearch& metadataSearch() override;

private:
    LazyBackend<IndexedMetadataSearch> m_metadataSearch;
};

} // namespace Platform::Linux
