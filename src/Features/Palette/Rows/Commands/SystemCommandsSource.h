#pragma once

#include "Features/Palette/Rows/Apps/AppHiding.h"
#include "Features/Palette/Rows/Commands/SystemSoundCommands.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class AudioOutputDevices;
class FileManager;
class RunningApplications;
class SessionActions;
class WindowSystem;
} // namespace Platform

namespace Features::Palette {

// The palette's system family at its slot: the rows read the app recorded
// at opening and the sound server's copy, and whether the session shows its
// dialogs as learnt once in the background, so an opening waits on nothing.
class SystemCommandsSource : public Shell::PaletteSource {
public:
    static inline const QString dialogFailed = QStringLiteral("The desktop did not show the dialog");

    struct Parts {
        Platform::AudioOutputDevices& outputs;
        Platform::WindowSystem& windows;
        Platform::RunningApplications& running;
        Platform::FileManager& fileManager;
        Platform::SessionActions& session;
        qint64 ownPid = 0;
        SystemSoundCommands::Overlay overlay = {};
        std::function<void(const QString&)> failure = {};
    };

    explicit SystemCommandsSource(Parts parts);

    Rows rows(const Shell::PaletteOpening& opening) override;

    AppHiding& hiding() { return m_hiding; }

private:
    Parts m_parts;
    SystemSoundCommands m_sound;
    AppHiding m_hiding;
    // Shared with a check under way, which may answer after this has gone.
    std::shared_ptr<std::optional<bool>> m_offersDialogs = std::make_shared<std::optional<bool>>();
    bool m_checking = false;
};

} // namespace Features::Palette
