#pragma once

namespace Platform {

class Trash;

// The person's files beyond the application's own: the trash.
class StorageBackends {
public:
    virtual ~StorageBackends() = default;

    virtual Trash& trash() = 0;
};

} // namespace Platform
