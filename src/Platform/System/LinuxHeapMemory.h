#pragma once

#include "Platform/System/HeapMemory.h"

namespace Platform::Linux {

// glibc's allocator.
class LinuxHeapMemory : public HeapMemory {
public:
    bool trimHeap() override;
    void limitThreadHeaps(int most) override;
};

} // namespace Platform::Linux
