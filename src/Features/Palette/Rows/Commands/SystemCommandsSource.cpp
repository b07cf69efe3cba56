#include "Features/Palette/Rows/Commands/SystemCommandsSource.h"

#include "Base/Log/Log.h"
#include "Features/Palette/Rows/Commands/SystemCommandRows.h"
#include "Platform/Audio/AudioOutputDevices.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Platform/Desktop/Session/SessionActions.h"
#include "Platform/Desktop/Windows/WindowSystem.h"

namespace Features::Palette {

SystemCommandsSource::SystemCommandsSource(Parts parts)
    : m_parts(std::move(parts))
    , m_sound(m_parts.outputs, m_parts.overlay, m_parts.failure)
    , m_hiding(m_parts.windows, m_parts.running, m_parts.ownPid)
{
}

Shell::PaletteSource::Rows SystemCommandsSource::rows(const Shell::PaletteOpening& opening)
{
    if (!m_checking) {
        m_checking = true;
        m_parts.session.checkDialogs([known = m_offersDialogs](bool offered) { *known = offered; });
    }

    SystemCommandRows::State state;
    if (opening.appProcessId && *opening.appProcessId != m_parts.ownPid) {
        state.frontPid = opening.appProcessId;
        state.frontName = opening.appName;
    }
    const std::optional<quint32> device = m_parts.outputs.defaultOutputDevice();
    state.soundServerAnswers = device.has_value();
    if (device && *device != 0)
        state.output = SystemCommandRows::Output{m_parts.outputs.volume(*device), m_parts.outputs.isVolumeSettable(*device),
                                                 m_parts.outputs.isMuted(*device)};
    state.hasSessionDialogs = m_offersDialogs->value_or(true);
    state.hasWindowManager = m_parts.windows.isAvailable();

    Platform::SessionActions& session = m_parts.session;
    SystemCommandRows::Runs runs{
        .hide = [this](qint64 pid) { m_hiding.hideApp(pid); },
        .hideOthers = [this](std::optional<qint64> except) { m_hiding.hideOthers(except); },
        .showAll = [this] { m_hiding.showAll(); },
        .openTrash = [&manager = m_parts.fileManager] { manager.showTrash(); },
        .toggleMute = [this] { m_sound.toggleMute(); },
        .step = [this](bool up) { m_sound.step(up); },
        .session =
            [&session, failure = m_parts.failure](Platform::SessionDialog dialog) {
                session.showDialog(dialog, [dialog, failure](Base::Result<void> outcome) {
                    if (outcome)
                        return;
                    Base::Log::app().error("Session dialog {}: {}", Base::pub(SystemCommandRows::sessionName(dialog)),
                                           Base::pub(outcome.error()));
                    if (failure)
                        failure(dialogFailed);
                });
            },
    };
    return SystemCommandRows::rows(state, runs);
}

} // namespace Features::Palette
