#include "Features/Palette/Rows/SystemSoundCommands.h"

#include "Features/Palette/Rows/SystemCommandRows.h"
#include "Platform/Audio/AudioOutputDevices.h"

namespace Features::Palette {

SystemSoundCommands::SystemSoundCommands(Platform::AudioOutputDevices& outputs, Overlay overlay)
    : m_outputs(outputs)
    , m_overlay(std::move(overlay))
{
}

void SystemSoundCommands::toggleMute()
{
    const std::optional<quint32> device = m_outputs.defaultOutputDevice();
    if (!device || *device == 0)
        return;
    const std::optional<bool> muted = m_outputs.isMuted(*device);
    if (!muted || !m_outputs.setMuted(*device, !*muted))
        return;
    if (m_overlay) {
        if (*muted)
            m_overlay(QStringLiteral("Sound on"), QStringLiteral("speaker.wave.2.fill"));
        else
            m_overlay(QStringLiteral("Sound muted"), QStringLiteral("speaker.slash.fill"));
    }
}

void SystemSoundCommands::step(bool up)
{
    const std::optional<quint32> device = m_outputs.defaultOutputDevice();
    if (!device || *device == 0)
        return;
    const std::optional<float> level = m_outputs.volume(*device);
    if (!level)
        return;
    const float next = SystemCommandRows::steppedLevel(*level, up);
    m_outputs.setVolume(next, *device);
    if (up && m_outputs.isMuted(*device).value_or(false))
        m_outputs.setMuted(*device, false);
    if (m_overlay)
        m_overlay(SystemCommandRows::volumeText(next),
                  next == 0.0f ? QStringLiteral("speaker.slash") : QStringLiteral("speaker.wave.2.fill"));
}

} // namespace Features::Palette
