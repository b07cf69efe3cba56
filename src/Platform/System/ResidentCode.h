#pragma once

#include <QtGlobal>

namespace Platform {

// The program's and its libraries' code and read-only data that this
// process has mapped: most of it ran only at launch. Letting it go leaves it
// in the system's file cache, from where whatever runs again maps its pages
// back on first use.
class ResidentCode {
public:
    virtual ~ResidentCode() = default;

    // Unmaps the pages that are mapped now; the bytes let go.
    virtual qint64 release() = 0;
};

} // namespace Platform
