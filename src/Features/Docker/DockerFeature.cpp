#include "Features/Docker/DockerFeature.h"

#include "Features/Docker/DockerService.h"

namespace Features::Docker {

DockerFeature::DockerFeature()
    : m_service(std::make_unique<DockerService>())
{
}

DockerFeature::~DockerFeature() = default;

void DockerFeature::install(Shell::FeatureContext&)
{
    // Its readers are other features' sections and palette rows, given the service by name.
}

} // namespace Features::Docker
