#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Platform {
class AudioOutputDevices;
class AudioOutputWatch;
}

namespace Shell {

// The default output behind the panel's sound slider: its id (only when its
// volume can be set), its name and its level. Reads the sound system on
// refresh(), and while followed after each change the sound system tells
// of; never writes the device. Every assignment notifies, also one that
// leaves the value as it was.
class PanelSoundModel : public QObject {
    Q_OBJECT

public:
    // Over the installed backends' output devices, looked up at the first refresh.
    explicit PanelSoundModel(Platform::AudioOutputDevices& devices, QObject* parent = nullptr);
    ~PanelSoundModel() override;

    float level() const { return m_level; }
    // Set by the slider as it moves.
    void setLevel(float level);
    std::optional<quint32> device() const { return m_device; }
    std::optional<QString> deviceName() const { return m_deviceName; }

    void refresh();
    // Refreshes now and after each change the sound system tells of, for as
    // long as the watch given is kept: a view keeps it while it shows.
    [[nodiscard]] std::unique_ptr<Platform::AudioOutputWatch> follow();
    // A press on `slider` holds the slider until the release: meanwhile the
    // server's answers to the levels it sends would pull it back, so a
    // change told is read only when it brings another default output.
    // Letting go reads the output once more.
    void holdWith(QObject* slider);
    bool isHeld() const { return m_holder != nullptr; }

signals:
    void levelChanged();
    void deviceChanged();
    void deviceNameChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Platform::AudioOutputDevices& devices();
    std::optional<quint32> defaultOutput();
    void heard();
    void setDevice(std::optional<quint32> device);
    void setDeviceName(std::optional<QString> name);

    Platform::AudioOutputDevices* m_devices = nullptr;
    float m_level = 0;
    std::optional<quint32> m_device;
    std::optional<QString> m_deviceName;
    // The default output at the last refresh, its volume settable or not.
    std::optional<quint32> m_default;
    // Compared only, never used: it may have gone.
    const QObject* m_holder = nullptr;
};

} // namespace Shell
