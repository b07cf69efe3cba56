#pragma once

namespace Platform {

class MetadataSearch;

// Finding the person's files.
class SearchBackends {
public:
    virtual ~SearchBackends() = default;

    virtual MetadataSearch& metadataSearch() = 0;
};

} // namespace Platform
