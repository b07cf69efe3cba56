#pragma once

#include "Features/Automation/AutomationActionPerformer.h"
#include "Features/Automation/AutomationEditorSources.h"
#include "Features/Ports/ListeningPort.h"
#include "Shell/FeatureModule.h"

#include <QList>
#include <QSet>
#include <QPointer>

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
class AutomationPage;
class AutomationKeywordSource;
class AutomationPaletteSource;
class AutomationReservedWords;

// Automation rules: owns the engine over automation-rules.json, the sources
// and the step performer; starts them at its launch step, stops them at its
// teardown step, brings the "automation" switch to the controls and the
// Automation page to the main window.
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
        // The editors' lists; displays, devices and the network are filled here.
        AutomationEditorSources editorSources = {};
        // Words other features give a meaning to (the palette's, the
        // timers'), which no keyword may take.
        QList<std::function<QSet<QString>()>> reservedWords = {};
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
    std::unique_ptr<AutomationReservedWords> m_reservedWords;
    std::unique_ptr<AutomationKeywordSource> m_keywordRows;
    std::unique_ptr<AutomationPaletteSource> m_paletteRows;
    AutomationEditorSources m_editorSources;
    QPointer<AutomationPage> m_page;
};

} // namespace Features::Automation
