#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Shell {
struct FeatureContext;
}

namespace Features::Docker {

class DockerService;

// The person's containers: owns the service the panel's sections and the
// palette read (its `executable()` is the gate they offer containers by).
// Nothing runs until one of them asks.
class DockerFeature : public Shell::FeatureModule {
public:
    DockerFeature();
    ~DockerFeature() override;

    void install(Shell::FeatureContext& context);

    DockerService& service() { return *m_service; }

private:
    std::unique_ptr<DockerService> m_service;
};

} // namespace Features::Docker
