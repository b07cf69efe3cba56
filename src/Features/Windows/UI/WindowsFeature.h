#pragma once

#include "Core/Applications/LaunchableApp.h"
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

namespace Shell {
class Contributions;
}

namespace UI {
struct FeatureContext;
class ShortcutRecorders;
}

namespace Features::Windows {

class QuitOnCloseService;
class WindowService;
class WindowsPaletteSource;
struct QuitOnClosePolicy;

// Window positions, layouts and quit on close: owns their services. Brings
// the shell its settings, the window shortcuts' owners and their registering
// at launch, quit on close started or stopped as its switch stands, the
// automation step that applies a layout, and the welcome's Accessibility
// offer while a window shortcut is stored.
class WindowsFeature : public Shell::FeatureModule {
public:
    WindowsFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~WindowsFeature() override;

    void install(UI::FeatureContext& context);

    WindowService& service() { return *m_service; }
    QuitOnCloseService& quitOnClose() { return *m_quitOnClose; }

private:
    QuitOnClosePolicy quitOnClosePolicy() const;
    // Starts or stops quit on close as its switch stands.
    void reconcileQuitOnClose();
    // An app's name: as it runs, else as installed, else its id.
    QString nameOf(const QString& identifier) const;
    void addQuitOnCloseSection(UI::FeatureContext& context);
    // The Windows pane, with its Layouts section.
    void addWindowsPane(UI::FeatureContext& context);
    void addAutomationStep(Shell::Contributions& contributions);

    Platform::Backends& m_platform;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    Core::Defaults& m_defaults;
    // The installed apps, for picking the ones quit on close covers; set at install.
    std::function<QList<Core::LaunchableApp>()> m_installedApps;
    std::unique_ptr<WindowService> m_service;
    std::unique_ptr<QuitOnCloseService> m_quitOnClose;
    std::unique_ptr<WindowsPaletteSource> m_paletteRows;
};

} // namespace Features::Windows
