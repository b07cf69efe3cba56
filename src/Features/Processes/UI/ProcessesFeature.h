#pragma once

#include "Shell/FeatureModule.h"

#include <functional>
#include <memory>

class QWidget;

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Processes {

class ProcessService;

// Every process with its rates: owns the process service and brings the
// shell the Processes page, and on the System page a card whose time in view
// samples too; both sample every 2 seconds while in view and stop when left.
class ProcessesFeature : public Shell::FeatureModule {
public:
    explicit ProcessesFeature(Platform::Backends& platform);
    ~ProcessesFeature() override;

    void install(UI::FeatureContext& context);

    ProcessService& service() { return *m_service; }
    // The panel's strain card, which opens the Processes page; set at install.
    const std::function<QWidget*()>& strainCard() const { return m_strainCard; }

private:
    Platform::Backends& m_platform;
    std::unique_ptr<ProcessService> m_service;
    std::function<QWidget*()> m_strainCard;
};

} // namespace Features::Processes
