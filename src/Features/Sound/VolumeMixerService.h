#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Sound/MixerLevel.h"
#include "Features/Sound/MixerRowState.h"
#include "Platform/Audio/SoundDevice.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class SystemStateRecord;
}

namespace Platform {
class ProcessIdentities;
class SoundServer;
struct SoundSnapshot;
} // namespace Platform

namespace Features::Sound {

class SoundSettings;
class StreamVolumes;

// Each app's level and output: levels are set at once (heard while a slider
// moves) and saved once they rest for 0.12 s; while running it reads the
// server every interval and after its changes, publishes the apps that
// have streams, and brings new streams to their app's level. Stopping puts
// every stream's own level back. GUI thread; the server off it.
class VolumeMixerService : public QObject {
    Q_OBJECT
public:
    struct App {
        QString key;
        QString name;
        bool isPlaying = false;
        bool operator==(const App&) const = default;
    };

    // Apps that own streams: the running apps with windows of their own,
    // pid to desktop id, read on the GUI thread at each refresh; and who
    // each process is, asked on the mixer's queue. Without them a stream
    // belongs to the app it names itself.
    struct Owners {
        std::function<QHash<qint32, QString>()> runningApps = {};
        Platform::ProcessIdentities* identities = nullptr;
    };

    // The devices as the last refresh read them.
    struct Devices {
        QList<Platform::SoundDevice> outputs;
        QList<Platform::SoundDevice> inputs;
        QString defaultOutput;
        QString defaultInput;
        std::optional<QString> alertSounds;
        bool operator==(const Devices&) const = default;
    };

    VolumeMixerService(Platform::SoundServer& server, SoundSettings& settings, Core::SystemStateRecord& record,
                       Owners owners, int settleMs = 120);
    ~VolumeMixerService() override;

    void start(double intervalSeconds);
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    // Blocking: every stream's own level back now (at quit).
    void releaseNow();
    // At launch: what a run that ended without letting go left changed.
    void restoreLeftOver();

    const QList<App>& apps() const { return m_apps; }
    float volume(const QString& app) const { return m_volumes.value(app, 1.0f); }
    void setVolume(float level, const QString& app);
    void resetVolume(const QString& app);
    // Mutes the app, or gives it back the level it had when muted (1 when
    // none is remembered); saved at once.
    void toggleMute(const QString& app);
    // Every level above 1, running apps' and stored ones, back to 1.
    void capBoostedVolumes();
    void setOutputDevice(const std::optional<QString>& outputUid, const QString& app);
    MixerLevel::Condition condition(const QString& app) const { return MixerLevel::condition(volume(app)); }
    // Why an app's level could not be applied, if it could not.
    std::optional<QString> failure(const QString& app) const;
    // Its level, the class of that level and whether it plays now.
    MixerRowState rowState(const QString& app) const;
    // The output the app is pinned to, while that output is listed.
    std::optional<Platform::SoundDevice> outputDevice(const QString& app) const;
    // Whether an app's level may go up to 200 %, read at each call.
    bool allowsBoost() const;

    const Devices& devices() const { return m_devices; }
    // The last switch that failed, for the person; any later success clears it.
    const std::optional<QString>& lastError() const { return m_lastError; }
    void selectOutputDevice(const Platform::SoundDevice& device);
    void selectInputDevice(const Platform::SoundDevice& device);
    void selectSystemOutputDevice(const Platform::SoundDevice& device);
    void setInputVolume(float level, const Platform::SoundDevice& device);
    void toggleInputMute(const Platform::SoundDevice& device);

signals:
    void appsChanged();
    void volumesChanged();
    // An app was pinned to an output or let follow the default.
    void outputsChanged();
    void devicesChanged();
    void lastErrorChanged();

private:
    void refresh();
    void applyNow();
    void settle(const QString& app);
    // Runs a switch on the queue; `failure` is the person's sentence, the
    // device's name following it.
    void runSwitch(std::function<bool()> work, const QString& failure, const QString& name);
    void setLastError(const std::optional<QString>& error);
    void publish(const Platform::SoundSnapshot& snapshot, const QHash<quint32, QString>& owners,
                 const QMap<QString, QString>& failures);

    Platform::SoundServer& m_server;
    SoundSettings& m_settings;
    std::unique_ptr<StreamVolumes> m_streams;
    Owners m_owners;
    int m_settleMs;
    QTimer m_timer;
    QMap<QString, float> m_volumes;
    QMap<QString, float> m_preMuteVolumes;
    QMap<QString, QString> m_failures;
    QHash<QString, QTimer*> m_settles;
    QList<App> m_apps;
    Devices m_devices;
    std::optional<QString> m_lastError;
    bool m_refreshAgain = false;
    QMetaObject::Connection m_watch;
    Base::QueuedWork m_work{QStringLiteral("com.tessary.app.mixer.refresh")};
};

} // namespace Features::Sound
