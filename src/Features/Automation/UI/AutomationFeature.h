#pragma once

#include "Features/Automation/AutomationEditorSources.h"
#include "Shell/FeatureModule.h"
#include "Shell/Services/ServiceDirectory.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace Shell {
class Contributions;
class ListeningPorts;
class ScriptOutput;
class WifiNamePermission;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Automation {

class AutomationActionPerformer;
class AutomationCoordinator;
class AutomationEngine;
class AutomationPage;
class AutomationKeywordSource;
class AutomationPaletteSource;
class AutomationReservedWords;

// Automation rules: owns the engine over automation-rules.json, the sources
// and the step performer; starts them at its launch step, stops them at its
// teardown step, brings the "automation" switch to the controls and the
// Automation page to the main window. The steps other features carry out,
// and the lists their editors pick from, are those features' contributions;
// the installed apps, the listening ports, the scripts' output and whether
// network names may be read come through the services those features lend.
class AutomationFeature : public Shell::FeatureModule {
public:
    AutomationFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~AutomationFeature() override;

    void install(UI::FeatureContext& context);

    AutomationEngine& engine() { return *m_engine; }
    AutomationCoordinator& coordinator() { return *m_coordinator; }

private:
    void makePerformer(UI::FeatureContext& context);
    void fillEditorSources(const Shell::Contributions& contributions);

    Platform::Backends& m_platform;
    std::unique_ptr<AutomationEngine> m_engine;
    std::unique_ptr<AutomationActionPerformer> m_performer;
    std::unique_ptr<AutomationCoordinator> m_coordinator;
    std::unique_ptr<AutomationReservedWords> m_reservedWords;
    std::unique_ptr<AutomationKeywordSource> m_keywordRows;
    std::unique_ptr<AutomationPaletteSource> m_paletteRows;
    std::optional<Shell::ServiceRef<Shell::ListeningPorts>> m_portsService;
    std::optional<Shell::ServiceRef<Shell::ScriptOutput>> m_scripts;
    std::optional<Shell::ServiceRef<Shell::WifiNamePermission>> m_networkNames;
    // Resolved on the GUI thread as the rules start, before the first
    // reading off it.
    Shell::ListeningPorts* m_listeningPorts = nullptr;
    AutomationEditorSources m_editorSources;
    QPointer<AutomationPage> m_page;
};

} // namespace Features::Automation
