#pragma once

namespace Platform {

// The allocator's heaps: what the process freed stays in them, counted as
// its memory, until they give it back.
class HeapMemory {
public:
    virtual ~HeapMemory() = default;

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
