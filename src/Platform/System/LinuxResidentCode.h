#pragma once

#include "Platform/System/ResidentCode.h"

namespace Platform::Linux {

// The loaded objects' segments that are never written (code, read-only data,
// symbol and relocation tables), as the dynamic loader lists them, and the
// files mapped shared and read-only: their pages are the files' own, so
// dropping them loses nothing.
class LinuxResidentCode : public ResidentCode {
public:
    qint64 release() override;
    bool trimHeap() override;
    void limitThreadHeaps(int most) override;
};

} // namespace Platform::Linux
