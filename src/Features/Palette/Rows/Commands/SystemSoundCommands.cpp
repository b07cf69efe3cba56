#include "Features/Palette/Rows/Commands/SystemSoundCommands.h"

#include "Features/Palette/Rows/Commands/SystemCommandRows.h"
#include "Platform/Audio/AudioOutputDevices.h"

namespace Features::Palette {

namespace {

const QString systemSoundNoOutput = QStringLiteral("No sound output answers, so nothing was changed.");
const QString systemSoundRefused = QStringLiteral("The sound server did not change the output.");

} // namespace

SystemSoundCommands::SystemSoundCommands(Platform::AudioOutputDevices& outputs, Overlay overlay, Failure failure)
    : m_outputs(outputs)
    , m_overlay(std::move(overlay))
    , m_failure(std::move(failure))
{
}

void SystemSoundCommands::fail(const QString& sentence) const
{
    if (m_failure)
        m_failure(sentence);
}

void SystemSoundCommands::toggleMute()
{
    const std::optional<quint32> device = m_outputs.defaultOutputDevice();
    if (!device || *device == 0)
        return fail(systemSoundNoOutput);
    const std::optional<bool> muted = m_outputs.isMuted(*device);
    if (!muted)
        return fail(QStringLiteral("This output has no mute control."));
    if (!m_outputs.setMuted(*device, !*muted))
        return fail(systemSoundRefused);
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
        return fail(systemSoundNoOutput);
    const std::optional<float> level = m_outputs.volume(*device);
    if (!level)
        return fail(systemSoundNoOutput);
    const float next = SystemCommandRows::steppedLevel(*level, up);
    if (!m_outputs.setVolume(next, *device))
        return fail(systemSoundRefused);
    if (up && m_outputs.isMuted(*device).value_or(false))
        m_outputs.setMuted(*device, false);
    if (m_overlay)
        m_overlay(SystemCommandRows::volumeText(next),
                  next == 0.0f ? QStringLiteral("speaker.slash") : QStringLiteral("speaker.wave.2.fill"));
}

} // namespace Features::Palette
