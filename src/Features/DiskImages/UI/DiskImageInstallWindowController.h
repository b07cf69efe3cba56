#pragma once

#include "UI/Kit/WindowRoom.h"

#include <QString>

#include <memory>

class QWidget;

namespace Base {
class QueuedWork;
}

namespace Core {
class SettingsRules;
}

namespace Platform {
class Backends;
}

namespace UI {
class FilePicker;
}

namespace Core {
class AppImageFile;
}

namespace Features::DiskImages {

class DiskImageArrivals;
class DiskImageCommands;
class DiskImageInstallModel;

// The one "Install from Disk Image" window, its model and the watch that
// opens it when an image or a download with an app arrives. The window is
// made on the first show and kept; closing it hides it.
class DiskImageInstallWindowController {
public:
    DiskImageInstallWindowController(Platform::Backends& platform, Core::SettingsRules& rules, UI::FilePicker& picker,
                                     UI::WindowRoom room = {});
    ~DiskImageInstallWindowController();

    void show();
    // What a quit must not leave half-made stops: an install's check and copy.
    void stop();
    // Off the GUI thread: the hidden copies a killed install left in Applications go.
    void sweepLeftCopies();
    // Watches while "diskImages.offersInstall" is on; always drops the old
    // watch first.
    void applyWatching();

    DiskImageInstallModel& model();
    QWidget* window() const { return m_window.get(); }
    bool isWatching() const { return m_arrivals != nullptr; }

private:
    void choose();

    Platform::Backends& m_platform;
    Core::SettingsRules& m_rules;
    UI::FilePicker& m_picker;
    const UI::WindowRoom m_room;
    std::shared_ptr<DiskImageCommands> m_commands;
    std::shared_ptr<Core::AppImageFile> m_appImages;
    std::unique_ptr<DiskImageInstallModel> m_model;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<DiskImageArrivals> m_arrivals;
    std::unique_ptr<Base::QueuedWork> m_sweep;
};

} // namespace Features::DiskImages
