#include "Shell/StatusMenu/AudioOutputMenu.h"

#include "Platform/Audio/AudioOutputDevices.h"
#include "Shell/StatusMenu/StatusMenuState.h"

#include <QVariant>

namespace Shell {

void AudioOutputMenu::fill(StatusMenuState& state, Platform::AudioOutputDevices& outputs)
{
    state.audioOutputs.clear();
    for (const Platform::AudioOutputDevice& device : outputs.current())
        state.audioOutputs.append({device.id, device.name});
    const std::optional<quint32> current = outputs.defaultOutputDevice();
    state.defaultOutput = current && *current != 0 ? std::optional<uint32_t>(*current) : std::nullopt;
}

void AudioOutputMenu::select(Platform::AudioOutputDevices& outputs, const QVariant& device)
{
    bool isNumber = false;
    const uint id = device.toUInt(&isNumber);
    if (isNumber && id != 0)
        outputs.setDefaultOutputDevice(id);
}

Contributions::MenuLine AudioOutputMenu::line(Platform::AudioOutputDevices& outputs)
{
    return Contributions::MenuLine{
        StatusMenuAction::selectOutput,
        [&outputs](const QVariant& device) { select(outputs, device); },
        [&outputs](StatusMenuState& state) { fill(state, outputs); },
    };
}

} // namespace Shell
