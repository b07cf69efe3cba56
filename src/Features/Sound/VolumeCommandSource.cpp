#include "Features/Sound/VolumeCommandSource.h"

#include "Base/Log/Log.h"
#include "Platform/Audio/AudioOutputDevices.h"
#include "Shell/Palette/CommandParser.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Sound {

VolumeCommandSource::VolumeCommandSource(Platform::AudioOutputDevices& outputs)
    : m_outputs(outputs)
{
}

std::optional<Shell::PaletteSource::Rows> VolumeCommandSource::answer(const QString& query)
{
    const std::optional<Shell::ParsedCommand> command = Shell::CommandParser::parse(query);
    if (!command || command->kind != Shell::ParsedCommand::Kind::volume)
        return std::nullopt;
    const int level = command->number;
    const std::optional<quint32> device = m_outputs.defaultOutputDevice();
    std::optional<QString> subtitle;
    std::optional<QString> requirement;
    if (!device) {
        requirement = QStringLiteral("No sound server answers");
    } else if (*device == 0) {
        requirement = QStringLiteral("No output device");
    } else {
        for (const Platform::AudioOutputDevice& output : m_outputs.current())
            if (output.id == *device) {
                subtitle = output.name;
                break;
            }
        if (!m_outputs.isVolumeSettable(*device))
            requirement = QStringLiteral("This output has no software volume");
    }
    return Rows{Shell::ActionFields{
        .id = QStringLiteral("command.volume"),
        .title = QStringLiteral("Set the volume to ") + QString::number(level) + u'%',
        .symbol = level == 0 ? QStringLiteral("speaker.slash") : QStringLiteral("speaker.wave.2"),
        .group = QStringLiteral("Command"),
        .run =
            [&outputs = m_outputs, level] {
                // The default may have changed while the palette was open.
                const std::optional<quint32> now = outputs.defaultOutputDevice();
                if (!now || *now == 0)
                    return;
                if (outputs.setVolume(float(level) / 100.0f, *now))
                    Base::Log::audio().notice("Output volume set to {}% from the palette", level);
            },
        .subtitle = subtitle,
        .requirement = requirement,
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::typedAnswer,
    }};
}

} // namespace Features::Sound
