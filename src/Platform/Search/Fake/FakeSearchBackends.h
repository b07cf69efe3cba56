#pragma once

#include "Platform/Search/Fake/FakeMetadataSearch.h"
#include "Platform/Search/SearchBackends.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types.
class FakeSearchBackends : public SearchBackends {
public:
    FakeMetadataSearch& metadataSearch() override { return m_metadataSearch; }

private:
    FakeMetadataSearch m_metadataSearch;
};

} // namespace Platform::Fake
