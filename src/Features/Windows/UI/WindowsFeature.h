#pragma once

#include "Features/Palette/Sources/LaunchableApp.h"
#include "Shell/FeatureModule.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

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
    // The installed apps, for picking the ones quit on close covers.
    using InstalledApps = std::function<QList<Palette::LaunchableApp>()>;

    WindowsFeature(Platform::Backends& platform, Core::Defaults& defaults, InstalledApps installedApps);
    ~WindowsFeature() override;

    void install(UI::FeatureContext& context);
    // The Windows pane records its shortcuts with the shortcuts' recorder.
    void useRecorder(UI::ShortcutRecorderMaker recorder) { m_recorder = std::move(recorder); }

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
    UI::ShortcutRecorderMaker m_recorder;
    Core::Defaults& m_defaults;
    InstalledApps m_installedApps;
    std::unique_ptr<WindowService> m_service;
    std::unique_ptr<QuitOnCloseService> m_quitOnClose;
    std::unique_ptr<WindowsPaletteSource> m_paletteRows;
};

} // namespace Features::Windows
