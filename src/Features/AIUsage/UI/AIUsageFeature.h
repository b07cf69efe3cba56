#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace UI {
struct FeatureContext;
}

namespace Features::AIUsage {

class AIUsageService;

// AI coding-tool usage: owns the usage service, brings the AI Usage page
// (which watches the service, plan limits included, while it is in view)
// and gives the service the login shell's PATH at launch.
class AIUsageFeature : public Shell::FeatureModule {
public:
    AIUsageFeature();
    ~AIUsageFeature() override;

    void install(UI::FeatureContext& context);

    AIUsageService& service() { return *m_service; }

private:
    std::unique_ptr<AIUsageService> m_service;
};

} // namespace Features::AIUsage
