#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace Platform {
class AudioOutputDevices;
}

namespace Shell {

// The default output behind the panel's sound slider: its id (only when its
// volume can be set), its name and its level. Reads the sound system only on
// refresh(); never writes the device. Every assignment notifies, also one
// that leaves the value as it was.
class PanelSoundModel : public QObject {
    Q_OBJECT

public:
    // Over the installed backends' output devices, looked up at the first refresh.
    explicit PanelSoundModel(Platform::AudioOutputDevices& devices, QObject* parent = nullptr);

    float level() const { return m_level; }
    // Set by the slider as it moves.
    void setLevel(float level);
    std::optional<quint32> device() const { return m_device; }
    std::optional<QString> deviceName() const { return m_deviceName; }

    void refresh();

signals:
    void levelChanged();
    void deviceChanged();
    void deviceNameChanged();

private:
    Platform::AudioOutputDevices& devices();
    void setDevice(std::optional<quint32> device);
    void setDeviceName(std::optional<QString> name);

    Platform::AudioOutputDevices* m_devices = nullptr;
    float m_level = 0;
    std::optional<quint32> m_device;
    std::optional<QString> m_deviceName;
};

} // namespace Shell
