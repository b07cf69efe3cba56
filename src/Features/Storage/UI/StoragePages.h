#pragma once

#include "Features/Storage/StorageFeature.h"

namespace Features::Storage {

// The storage pages the main window builds afresh each time one is shown,
// over the shared storage services.
class StoragePages {
public:
    static StorageFeature::PageMakers makers();
};

} // namespace Features::Storage
