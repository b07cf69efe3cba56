#include "Features/Docker/DockerFeature.h"

#include "Features/Docker/DockerListCache.h"
#include "Features/Docker/DockerService.h"

namespace Features::Docker {

DockerFeature::DockerFeature()
    : m_service(std::make_unique<DockerService>())
    , m_listCache(std::make_unique<DockerListCache>(DockerListCache::clientRead(), DockerListCache::steadyMilliseconds))
{
}

DockerFeature::~DockerFeature() = default;

void DockerFeature::install(Shell::FeatureContext&)
{
    // Its readers are other features' sections and palette rows, given the service by name.
}

} // namespace Features::Docker
