#pragma once

#include "Platform/Desktop/FrontmostApplication.h"

namespace Platform::Linux {

// Which application is in front waits for the shared application identity
// of this desktop; until then none is known and none is announced.
class LinuxFrontmostApplication : public FrontmostApplication {
    Q_OBJECT
public:
    using FrontmostApplication::FrontmostApplication;
    std::optional<QString> identifier() const override { return std::nullopt; }
};

} // namespace Platform::Linux
