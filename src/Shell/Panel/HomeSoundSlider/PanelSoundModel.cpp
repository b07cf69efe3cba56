#include "Shell/Panel/HomeSoundSlider/PanelSoundModel.h"

#include "Platform/Audio/AudioOutputDevices.h"

namespace Shell {

PanelSoundModel::PanelSoundModel(Platform::AudioOutputDevices& devices, QObject* parent)
    : QObject(parent)
    , m_devices(&devices)
{
}

Platform::AudioOutputDevices& PanelSoundModel::devices()
{
    return *m_devices;
}

void PanelSoundModel::setLevel(float level)
{
    m_level = level;
    emit levelChanged();
}

void PanelSoundModel::setDevice(std::optional<quint32> device)
{
    m_device = device;
    emit deviceChanged();
}

void PanelSoundModel::setDeviceName(std::optional<QString> name)
{
    m_deviceName = std::move(name);
    emit deviceNameChanged();
}

void PanelSoundModel::refresh()
{
    Platform::AudioOutputDevices& outputs = devices();
    std::optional<quint32> found = outputs.defaultOutputDevice();
    if (found == 0u)
        found.reset();

    setDevice(found && outputs.isVolumeSettable(*found) ? found : std::nullopt);

    std::optional<QString> name;
    if (found) {
        // Named even when its volume cannot be set.
        for (const Platform::AudioOutputDevice& listed : outputs.current()) {
            if (listed.id == *found) {
                name = listed.name;
                break;
            }
        }
    }
    setDeviceName(name);

    if (m_device) {
        if (const std::optional<float> volume = outputs.volume(*m_device))
            setLevel(*volume);
    }
}

} // namespace Shell
