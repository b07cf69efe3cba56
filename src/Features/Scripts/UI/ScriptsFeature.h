#pragma once

#include "Shell/FeatureModule.h"

#include <QString>

#include <memory>

namespace Platform {
class Backends;
}

namespace Shell {
class Contributions;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Servers {
class TunnelService;
}

namespace Features::Scripts {

class ScriptFilterRunner;
class ScriptKeywords;
class ScriptPath;
class ScriptRunner;
class ScriptSteps;
class ScriptsPaletteSource;
class TunnelsPaletteSource;
class WorkflowPaletteSource;

// The person's scripts in the palette: the runner whose output the palette
// shows, the list filters' live rows, the tunnel rows, and the stop of a
// running script on quit; for automation the script steps, their output
// and the keywords no rule may take.
class ScriptsFeature : public Shell::FeatureModule {
public:
    ScriptsFeature(Platform::Backends& platform, Servers::TunnelService& tunnels);
    ~ScriptsFeature() override;

    void install(UI::FeatureContext& context);

    static QString scriptsFolder();
    // Where a query no list filter takes goes (the container search).
    WorkflowPaletteSource& workflows() { return *m_workflows; }

private:
    void addAutomationSteps(Shell::Contributions& contributions);

    Platform::Backends& m_platform;
    Servers::TunnelService& m_tunnels;
    std::unique_ptr<ScriptPath> m_path;
    std::unique_ptr<ScriptRunner> m_runner;
    std::unique_ptr<ScriptFilterRunner> m_filters;
    std::unique_ptr<ScriptSteps> m_steps;
    std::unique_ptr<ScriptKeywords> m_keywords;
    std::unique_ptr<ScriptsPaletteSource> m_scripts;
    std::unique_ptr<WorkflowPaletteSource> m_workflows;
    std::unique_ptr<TunnelsPaletteSource> m_tunnelRows;
};

} // namespace Features::Scripts
