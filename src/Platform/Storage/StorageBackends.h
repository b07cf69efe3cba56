#pragma once

namespace Platform {

class CloneProbe;
class Trash;

// The person's files beyond the application's own: the trash, and which
// files share their blocks.
class StorageBackends {
public:
    virtual ~StorageBackends() = default;

    virtual Trash& trash() = 0;
    virtual CloneProbe& cloneProbe() = 0;
};

} // namespace Platform
