#pragma once

#include "Features/Automation/AutomationActionPerformer.h"
#include "Features/Ports/ListeningPort.h"
#include "Shell/FeatureModule.h"

#include <QList>

#include <functional>
#include <memory>

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Scripts {
class ScriptPath;
class ScriptRunner;
}

namespace Features::Automation {

class AutomationCoordinator;
class AutomationEngine;

// Automation rules: owns the engine over automation-rules.json, the sources
// and the step performer; starts them at its launch step, stops them at its
// teardown step, and brings the "automation" switch to the controls.
class AutomationFeature : public Shell::FeatureModule {
public:
    // What other features lend: the steps' services, the listening ports,
    // the scripts' runner and PATH.
    struct Lent {
        AutomationActionPerformer::Services services = {};
        std::function<QList<Ports::ListeningPort>()> listeningPorts = {};
        Scripts::ScriptRunner* runner = nullptr;
        Scripts::ScriptPath* path = nullptr;
        QString scriptsFolder = {};
    };

    AutomationFeature(Platform::Backends& platform, Core::Defaults& defaults, Lent lent);
    ~AutomationFeature() override;

    void install(UI::FeatureContext& context);

    AutomationEngine& engine() { return *m_engine; }
    AutomationCoordinator& coordinator() { return *m_coordinator; }

private:
    std::unique_ptr<AutomationEngine> m_engine;
    std::unique_ptr<AutomationActionPerformer> m_performer;
    std::unique_ptr<AutomationCoordinator> m_coordinator;
};

} // namespace Features::Automation
