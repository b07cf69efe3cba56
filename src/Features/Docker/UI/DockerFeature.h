#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace UI {
struct FeatureContext;
}

namespace Features::Docker {

class DockerListCache;
class DockerPaletteSearch;
class DockerService;

// The person's containers: owns the service behind the panel's Containers
// section (its `executable()` is the gate others offer containers by), the
// palette's listing cache and its docker query, whose saved logs open
// through Shell::FileOpener. Nothing runs until one of them asks.
class DockerFeature : public Shell::FeatureModule {
public:
    DockerFeature();
    ~DockerFeature() override;

    void install(UI::FeatureContext& context);

    DockerService& service() { return *m_service; }

    // Shown while collapsed.
    static constexpr int collapsedCount = 6;

private:
    std::unique_ptr<DockerService> m_service;
    std::unique_ptr<DockerListCache> m_listCache;
    std::unique_ptr<DockerPaletteSearch> m_paletteSearch;
};

} // namespace Features::Docker
