#pragma once

#include <QtGlobal>

namespace Platform {

// The program's and its libraries' code and read-only data that this
// process has mapped: most of it ran only at launch. Letting it go leaves it
// in the system's file cache, from where whatever runs again maps its pages
// back on first use. The heap's freed pages can be given back the same way.
class ResidentCode {
public:
    virtual ~ResidentCode() = default;

    // Unmaps the pages that are mapped now; the bytes let go.
    virtual qint64 release() = 0;
    // Gives the system back the heap's free pages, which the allocator
    // otherwise keeps for later; whether any went.
    virtual bool trimHeap() = 0;
    // Caps the heaps the allocator keeps for threads at `most`. Left alone
    // it makes one for each thread that allocates while the others hold
    // theirs, and keeps each, with pages no trim gives back, long after
    // its thread has gone. Asked before many threads have run.
    virtual void limitThreadHeaps(int most) = 0;
};

} // namespace Platform
