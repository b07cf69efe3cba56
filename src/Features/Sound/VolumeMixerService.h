#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Sound/MixerLevel.h"
#include "Features/Sound/MixerRowState.h"
#include "Platform/Audio/SoundDevice.h"

#include <QHash>
#include <QMap>
#include <QObject>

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

namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Features::Sound {

class SoundSettings;
class StreamVolumes;

// Each app's level and output. A level is the server's own volume of the
// app's streams (1 is its 100 %), shown as the server keeps it, changes
// someone else makes included, and written only when the person sets one:
// at once, so it is heard while a slider moves. While running it reads the
// server every interval and after its changes, and publishes the apps that
// have streams, told apart by the name they give (else their program's).
// Stopping sends the streams it moved back to the default output. GUI
// thread; the server off it.
class VolumeMixerService : public QObject {
    Q_OBJECT
public:
    struct App {
        QString key;
        QString name;
        // Its desktop entry, for its icon: the running app that owns the
        // stream's process, else the entry that runs the process's
        // executable, else the id the stream gives, else its program.
        QString desktopId;
        // The icon the stream names, for an app without an entry.
        QString iconName;
        bool isPlaying = false;
        // The output its streams play on, by uid, where they all play on
        // one; empty otherwise.
        QString playsOn;
        bool operator==(const App&) const = default;
    };

    // Whose streams they are, for the apps' desktop entries: the running
    // apps with windows of their own, pid to desktop id, read on the GUI
    // thread at each refresh; and who each process is, asked on the mixer's
    // queue (also for the entry of a process no app owns). Without them an
    // app's entry is the one its stream names.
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

    VolumeMixerService(Core::SharedTick& tick, Platform::SoundServer& server, SoundSettings& settings,
                       Core::SystemStateRecord& record, Owners owners);
    ~VolumeMixerService() override;

    void start(double intervalSeconds);
    void stop();
    bool isRunning() const { return m_beat != nullptr; }
    // Blocking: every moved stream back on the default output now (at quit).
    void releaseNow();
    // At launch: what a run that ended without letting go left changed.
    void restoreLeftOver();

    const QList<App>& apps() const { return m_apps; }
    // Whether the sound server answered the last read; nothing before the
    // first read of a run.
    std::optional<bool> serverAnswers() const { return m_serverAnswers; }
    // As the server has it, or as the person just set it while that is
    // being written.
    float volume(const QString& app) const { return m_levels.value(app, 1.0f); }
    // `app` is an app's key, or a desktop id: then every app of that entry.
    void setVolume(float level, const QString& app);
    void resetVolume(const QString& app);
    // Mutes the app, or gives it back the level it had when muted (1 when
    // none is remembered).
    void toggleMute(const QString& app);
    // Every app's level above 1 back to 1.
    void capBoostedVolumes();
    void setOutputDevice(const std::optional<QString>& outputUid, const QString& app);
    MixerLevel::Condition condition(const QString& app) const { return MixerLevel::condition(volume(app)); }
    // Why an app's level could not be applied, if it could not.
    std::optional<QString> failure(const QString& app) const;
    // Its level, the class of that level and whether it plays now.
    MixerRowState rowState(const QString& app) const;
    // The output the app is pinned to, while that output is listed.
    std::optional<Platform::SoundDevice> outputDevice(const QString& app) const;
    // The output the app plays on: the one it is pinned to, else the one
    // its streams play on where that is not the default (moved there by
    // another mixer, or by the app itself); nothing where it follows the
    // default.
    std::optional<Platform::SoundDevice> playingDevice(const QString& app) const;
    // Whether an app's level may go above 100 %, read at each call.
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
    void serverAnswersChanged();
    void volumesChanged();
    // An app was pinned to an output or let follow the default.
    void outputsChanged();
    void devicesChanged();
    void lastErrorChanged();

private:
    struct Pass;

    void refresh();
    // What a pass read and wrote, taken in; `writes` are the levels it was given.
    void finish(const Pass& pass, const QMap<QString, float>& writes);
    // Runs a switch on the queue; `failure` is the person's sentence, the
    // device's name following it.
    void runSwitch(std::function<bool()> work, const QString& failure, const QString& name);
    void setLastError(const std::optional<QString>& error);
    void setServerAnswers(std::optional<bool> answers);
    void publish(const Platform::SoundSnapshot& snapshot, const QHash<quint32, QString>& owners);
    // The apps `app` names: its own key, or the apps of that desktop entry.
    QStringList keysOf(const QString& app) const;

    Core::SharedTick& m_tick;
    Platform::SoundServer& m_server;
    SoundSettings& m_settings;
    std::unique_ptr<StreamVolumes> m_streams;
    Owners m_owners;
    std::unique_ptr<Core::TickSubscription> m_beat;
    QMap<QString, float> m_levels;
    // Set by the person and not yet written.
    QMap<QString, float> m_pending;
    QMap<QString, float> m_preMuteVolumes;
    // A level the server refused, until the app's next level is taken.
    QMap<QString, QString> m_levelFailures;
    // An output the server refused, at the last pass.
    QMap<QString, QString> m_routeFailures;
    QList<App> m_apps;
    std::optional<bool> m_serverAnswers;
    Devices m_devices;
    std::optional<QString> m_lastError;
    bool m_refreshAgain = false;
    QMetaObject::Connection m_watch;
    Base::QueuedWork m_work{QStringLiteral("com.tessary.app.mixer.refresh")};
};

} // namespace Features::Sound
