#include "Shell/Panel/HomeSoundSlider/PanelSoundModel.h"

#include "Platform/Audio/AudioOutputDevices.h"

#include <QEvent>

namespace Shell {

PanelSoundModel::PanelSoundModel(Platform::AudioOutputDevices& devices, QObject* parent)
    : QObject(parent)
    , m_devices(&devices)
{
}

PanelSoundModel::~PanelSoundModel() = default;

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

std::optional<quint32> PanelSoundModel::defaultOutput()
{
    const std::optional<quint32> found = devices().defaultOutputDevice();
    return found == 0u ? std::nullopt : found;
}

void PanelSoundModel::refresh()
{
    Platform::AudioOutputDevices& outputs = devices();
    const std::optional<quint32> found = defaultOutput();
    m_default = found;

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

std::unique_ptr<Platform::AudioOutputWatch> PanelSoundModel::follow()
{
    refresh();
    return devices().watch([this] { heard(); });
}

void PanelSoundModel::heard()
{
    if (isHeld() && defaultOutput() == m_default)
        return;
    refresh();
}

void PanelSoundModel::holdWith(QObject* slider)
{
    slider->installEventFilter(this);
    connect(slider, &QObject::destroyed, this, [this](QObject* gone) {
        if (gone == m_holder)
            m_holder = nullptr;
    });
}

bool PanelSoundModel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        m_holder = watched;
    } else if (type == QEvent::MouseButtonRelease && watched == m_holder) {
        m_holder = nullptr;
        // Later: a refresh may take the slider away mid-event.
        QMetaObject::invokeMethod(this, [this] {
            if (!isHeld())
                refresh();
        }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Shell
