#pragma once

#include "Platform/Desktop/Windows/FrontAppSnapshot.h"
#include "Shell/MainWindow/MainDestination.h"

#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Core {
class Defaults;
}

namespace Platform {
class OwnWindows;
class AudioOutputDevices;
class HotKeyBackend;
}

namespace Shell {
class Contributions;
class MainPanelModel;
class PanelSectionStore;
}

namespace UI {

class MainPanelController;

// The drop-down panel whole, as the application composes it once: its model,
// the store and customiser of the section choice, the sound slider's model,
// the controller and the card it shows, with every way out of the panel
// hiding it first.
class MainPanel {
public:
    struct Hosts {
        std::function<void(std::optional<Shell::MainDestination>)> openMainWindow;
        // With the application that was in front when the panel opened.
        std::function<void(const std::optional<Platform::FrontAppSnapshot>& previous)> openPalette;
        std::function<void(const std::optional<QString>& pane)> showSettings;
        std::function<void()> quit;
        // The service launcher's reconcile.
        std::function<void()> reconcile;
        // The shared message, in the primary colour.
        std::function<void(const QString& text, const QString& symbol)> tell;
        std::function<QRect()> anchor;
        std::function<void(bool visible)> visibilityChanged;
        std::function<std::optional<Platform::FrontAppSnapshot>()> frontApp;
        // Holds the keys typed right after a hot key for the panel; none in tests.
        Platform::HotKeyBackend* heldKeys = nullptr;
    };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    MainPanel(Core::Defaults& defaults, const Shell::Contributions& contributions, Platform::AudioOutputDevices& outputs,
              Platform::OwnWindows& windows, Hosts hosts, Clock clock = &std::chrono::steady_clock::now);
    ~MainPanel();

    MainPanelController& controller();
    Shell::MainPanelModel& model();
    Shell::PanelSectionStore& sectionStore();

    // What the person is told after hiding a slider.
    static QString sliderHiddenMessage(bool display);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace UI
