#include "Features/Sound/VolumeMixerService.h"

#include "Base/Log/Log.h"
#include "Core/Beat/SharedTick.h"
#include "Features/Sound/AudioProcessOwnership.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/Sound/SoundSwitcher.h"
#include "Features/Sound/StreamApp.h"
#include "Features/Sound/StreamVolumes.h"
#include "Platform/Audio/SoundServer.h"
#include "Platform/Hardware/Processes/ProcessIdentities.h"

#include <QCollator>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace Features::Sound {

namespace {

// The app that owns each stream whose process is known, by stream index.
QHash<quint32, QString> streamOwners(const Platform::SoundSnapshot& snapshot, const QHash<qint32, QString>& apps,
                                     Platform::ProcessIdentities* identities)
{
    QHash<quint32, QString> owners;
    if (!identities)
        return owners;
    QHash<qint32, QString> ownIds;
    for (const Platform::SoundStream& stream : snapshot.streams)
        if (stream.pid && !stream.applicationId.isEmpty())
            ownIds.insert(*stream.pid, stream.applicationId);
    AudioProcessOwnership::World world{
        apps,
        [&ownIds](qint32 pid) { return ownIds.contains(pid) ? std::optional(ownIds[pid]) : std::nullopt; },
        [identities](qint32 pid) -> std::optional<QString> {
            const auto application = identities->application(pid);
            return application ? std::optional(application->desktopId) : std::nullopt;
        },
        [identities](qint32 pid) -> std::optional<qint32> {
            const auto process = identities->process(pid);
            return process ? std::optional(process->parentPid) : std::nullopt;
        },
    };
    for (const Platform::SoundStream& stream : snapshot.streams) {
        if (!stream.pid)
            continue;
        if (const std::optional<QString> owner = apps.isEmpty() ? std::nullopt
                                                                : AudioProcessOwnership::owner(*stream.pid, world))
            owners.insert(stream.index, *owner);
        // A program with no window of its own (a player in a terminal,
        // paplay) is the entry that claims its executable.
        else if (const auto application = identities->application(*stream.pid))
            owners.insert(stream.index, application->desktopId);
    }
    return owners;
}

} // namespace

struct VolumeMixerService::Pass {
    std::optional<Platform::SoundSnapshot> snapshot;
    std::optional<QString> alertSounds;
    QHash<quint32, QString> owners;
    QMap<QString, QString> levelFailures;
    QMap<QString, QString> routeFailures;
};

VolumeMixerService::VolumeMixerService(Core::SharedTick& tick, Platform::SoundServer& server, SoundSettings& settings,
                                       Core::SystemStateRecord& record, Owners owners)
    : m_tick(tick)
    , m_server(server)
    , m_settings(settings)
    , m_streams(std::make_unique<StreamVolumes>(server, record))
    , m_owners(std::move(owners))
{
}

VolumeMixerService::~VolumeMixerService() = default;

void VolumeMixerService::start(double intervalSeconds)
{
    stop();
    m_beat = m_tick.subscribe(Core::SharedTick::periodOf(intervalSeconds), [this] { refresh(); });
    if (m_server.watch())
        m_watch = connect(&m_server, &Platform::SoundServer::changed, this, &VolumeMixerService::refresh);
    refresh();
}

void VolumeMixerService::stop()
{
    const bool wasRunning = isRunning();
    m_beat.reset();
    disconnect(m_watch);
    m_work.cancel();
    m_pending.clear();
    if (wasRunning)
        m_work.run([&streams = *m_streams] { streams.release(); });
    setServerAnswers(std::nullopt);
    if (!m_apps.isEmpty()) {
        m_apps.clear();
        emit appsChanged();
    }
}

void VolumeMixerService::releaseNow()
{
    m_beat.reset();
    disconnect(m_watch);
    m_work.cancel();
    m_streams->release();
}

void VolumeMixerService::restoreLeftOver()
{
    m_work.run([&streams = *m_streams] {
        if (streams.hasRecord())
            streams.release();
    });
}

std::optional<QString> VolumeMixerService::failure(const QString& app) const
{
    if (const auto found = m_routeFailures.constFind(app); found != m_routeFailures.cend())
        return *found;
    const auto found = m_levelFailures.constFind(app);
    return found == m_levelFailures.cend() ? std::nullopt : std::optional(*found);
}

QStringList VolumeMixerService::keysOf(const QString& app) const
{
    QStringList entries;
    for (const App& each : m_apps) {
        if (each.key == app)
            return {app};
        if (each.desktopId == app)
            entries.append(each.key);
    }
    return entries.isEmpty() ? QStringList{app} : entries;
}

void VolumeMixerService::setVolume(float level, const QString& app)
{
    const float next = MixerLevel::set(level, m_settings.levelCeiling());
    bool changed = false;
    for (const QString& key : keysOf(app)) {
        if (next == volume(key))
            continue;
        m_levels.insert(key, next);
        m_pending.insert(key, next);
        changed = true;
    }
    if (!changed)
        return;
    emit volumesChanged();
    refresh();
}

void VolumeMixerService::toggleMute(const QString& app)
{
    const float level = volume(app);
    float target = 0.0f;
    if (MixerLevel::condition(level) == MixerLevel::Condition::muted) {
        target = m_preMuteVolumes.value(app, 1.0f);
    } else {
        m_preMuteVolumes.insert(app, level);
    }
    setVolume(target, app);
}

void VolumeMixerService::resetVolume(const QString& app)
{
    m_preMuteVolumes.remove(app);
    if (m_levelFailures.remove(app) > 0)
        emit volumesChanged();
    setVolume(1.0f, app);
}

void VolumeMixerService::capBoostedVolumes()
{
    QStringList boosted;
    for (auto level = m_levels.cbegin(); level != m_levels.cend(); ++level)
        if (MixerLevel::condition(*level) == MixerLevel::Condition::boosted)
            boosted.append(level.key());
    for (const QString& app : std::as_const(boosted))
        setVolume(1.0f, app);
}

void VolumeMixerService::setOutputDevice(const std::optional<QString>& outputUid, const QString& app)
{
    QMap<QString, QString> pins = m_settings.appOutputDevices();
    if (pins.value(app) == outputUid.value_or(QString()))
        return;
    if (outputUid)
        pins.insert(app, *outputUid);
    else
        pins.remove(app);
    m_settings.setAppOutputDevices(pins);
    emit outputsChanged();
    refresh();
}

MixerRowState VolumeMixerService::rowState(const QString& app) const
{
    bool playing = false;
    for (const App& each : m_apps)
        if (each.key == app)
            playing = each.isPlaying;
    return MixerRowState::of(volume(app), failure(app), playing);
}

std::optional<Platform::SoundDevice> VolumeMixerService::outputDevice(const QString& app) const
{
    const QString uid = m_settings.appOutputDevices().value(app);
    for (const Platform::SoundDevice& device : m_devices.outputs)
        if (!uid.isEmpty() && device.uid == uid)
            return device;
    return std::nullopt;
}

std::optional<Platform::SoundDevice> VolumeMixerService::playingDevice(const QString& app) const
{
    if (std::optional<Platform::SoundDevice> pinned = outputDevice(app))
        return pinned;
    for (const App& each : m_apps) {
        if (each.key != app || each.playsOn.isEmpty() || each.playsOn == m_devices.defaultOutput)
            continue;
        for (const Platform::SoundDevice& device : m_devices.outputs)
            if (device.uid == each.playsOn)
                return device;
    }
    return std::nullopt;
}

bool VolumeMixerService::allowsBoost() const
{
    return m_settings.allowsBoost();
}

void VolumeMixerService::refresh()
{
    // One pass at a time: a change meanwhile asks for one more after it.
    if (m_work.isBusy()) {
        m_refreshAgain = true;
        return;
    }
    m_refreshAgain = false;
    // Only what the person set is written; everything else is read.
    const QMap<QString, float> writes = m_pending;
    // Without a server a pass could only say so, at the cost of a trip to
    // the queue's thread each beat; whether one is connected is known here.
    if (!m_server.isConnected()) {
        finish(Pass{}, writes);
        return;
    }
    m_work.run(
        [&server = m_server, &streams = *m_streams, writes, pins = m_settings.appOutputDevices(),
         apps = m_owners.runningApps ? m_owners.runningApps() : QHash<qint32, QString>{},
         identities = m_owners.identities] {
            Pass pass{server.read(), std::nullopt, {}, {}, {}};
            if (pass.snapshot) {
                pass.alertSounds = server.alertSoundDevice();
                for (auto write = writes.cbegin(); write != writes.cend(); ++write)
                    if (const Base::Result<void> set = streams.setLevel(*pass.snapshot, write.key(), write.value()); !set)
                        pass.levelFailures.insert(write.key(), set.error());
                pass.routeFailures = streams.route(*pass.snapshot, pins);
                pass.owners = streamOwners(*pass.snapshot, apps, identities);
            }
            return pass;
        },
        [this, writes](const Pass& pass) {
            finish(pass, writes);
            if (m_refreshAgain)
                refresh();
        });
}

void VolumeMixerService::finish(const Pass& pass, const QMap<QString, float>& writes)
{
    for (auto write = writes.cbegin(); write != writes.cend(); ++write) {
        // Set again meanwhile: that is written at the next pass.
        if (m_pending.value(write.key(), -1.0f) == write.value())
            m_pending.remove(write.key());
        if (pass.snapshot && !pass.levelFailures.contains(write.key()))
            m_levelFailures.remove(write.key());
    }
    m_levelFailures.insert(pass.levelFailures);
    m_routeFailures = pass.routeFailures;
    setServerAnswers(pass.snapshot.has_value());
    if (pass.snapshot) {
        publish(*pass.snapshot, pass.owners);
        const Devices devices{pass.snapshot->outputs, pass.snapshot->inputs, pass.snapshot->defaultOutputUid,
                              pass.snapshot->defaultInputUid, pass.alertSounds};
        if (devices != m_devices) {
            m_devices = devices;
            emit devicesChanged();
        }
    } else if (!m_apps.isEmpty()) {
        m_apps.clear();
        emit appsChanged();
    }
}

void VolumeMixerService::setServerAnswers(std::optional<bool> answers)
{
    if (answers == m_serverAnswers)
        return;
    m_serverAnswers = answers;
    emit serverAnswersChanged();
}

void VolumeMixerService::setLastError(const std::optional<QString>& error)
{
    if (error == m_lastError)
        return;
    m_lastError = error;
    emit lastErrorChanged();
}

void VolumeMixerService::runSwitch(std::function<bool()> work, const QString& failure, const QString& name)
{
    m_work.run(std::move(work), [this, failure, name](bool switched) {
        setLastError(switched ? std::nullopt : std::optional(failure + name));
        if (switched)
            refresh();
    });
}

void VolumeMixerService::selectOutputDevice(const Platform::SoundDevice& device)
{
    if (m_devices.defaultOutput == device.uid)
        return;
    runSwitch(
        [&server = m_server, device, pins = m_settings.appOutputDevices()] {
            const std::optional<Platform::SoundSnapshot> snapshot = server.read();
            if (!snapshot || !SoundSwitcher::switchOutputNow(server, *snapshot, device, pins))
                return false;
            Base::Log::audio().notice("Output switched to {}", Base::pub(device.name));
            return true;
        },
        QStringLiteral("Could not switch to "), device.name);
}

void VolumeMixerService::selectInputDevice(const Platform::SoundDevice& device)
{
    if (m_devices.defaultInput == device.uid)
        return;
    runSwitch(
        [&server = m_server, device] {
            if (!server.setDefaultDevice(Platform::SoundDeviceKind::input, device.uid))
                return false;
            Base::Log::audio().notice("Input switched to {}", Base::pub(device.name));
            return true;
        },
        QStringLiteral("Could not switch the microphone to "), device.name);
}

void VolumeMixerService::selectSystemOutputDevice(const Platform::SoundDevice& device)
{
    if (m_devices.alertSounds == device.uid)
        return;
    runSwitch(
        [&server = m_server, device] {
            const bool switched = server.setAlertSoundDevice(device.uid);
            if (switched)
                Base::Log::audio().notice("System sounds now play through {}", Base::pub(device.name));
            else
                Base::Log::audio().error("Could not send system sounds to {}", Base::pub(device.name));
            return switched;
        },
        QStringLiteral("Could not send system sounds to "), device.name);
}

void VolumeMixerService::setInputVolume(float level, const Platform::SoundDevice& device)
{
    if (!device.level)
        return;
    m_work.run([&server = m_server, device, level] {
        server.setDeviceLevel(Platform::SoundDeviceKind::input, device, level);
    });
    // The slider does not jump back; the next refresh says what the device took.
    for (Platform::SoundDevice& input : m_devices.inputs)
        if (input.uid == device.uid)
            input.level = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    emit devicesChanged();
}

void VolumeMixerService::toggleInputMute(const Platform::SoundDevice& device)
{
    if (!device.isMuted)
        return;
    const bool muted = !*device.isMuted;
    m_work.run([&server = m_server, device, muted] { return server.setDeviceMuted(Platform::SoundDeviceKind::input, device.uid, muted); },
               [this, device, muted](bool done) {
                   if (!done)
                       return;
                   for (Platform::SoundDevice& input : m_devices.inputs)
                       if (input.uid == device.uid)
                           input.isMuted = muted;
                   Base::Log::audio().notice("Microphone {}: {}", Base::pub(QString::fromLatin1(muted ? "muted" : "unmuted")),
                                             Base::pub(device.name));
                   emit devicesChanged();
               });
}

void VolumeMixerService::publish(const Platform::SoundSnapshot& snapshot, const QHash<quint32, QString>& owners)
{
    QMap<QString, App> byKey;
    QMap<QString, float> levels;
    // Streams on two outputs leave the app on none in particular.
    QSet<QString> onSeveral;
    for (const Platform::SoundStream& stream : snapshot.streams) {
        const QString key = StreamApp::keyOf(stream);
        if (key.isEmpty())
            continue;
        const bool first = !byKey.contains(key);
        App& app = byKey[key];
        QString output;
        for (const Platform::SoundDevice& device : snapshot.outputs)
            if (device.id == stream.device)
                output = device.uid;
        if (first)
            app.playsOn = output;
        else if (app.playsOn != output)
            onSeveral.insert(key);
        app.key = key;
        app.name = key;
        if (app.desktopId.isEmpty())
            app.desktopId = owners.value(stream.index, stream.applicationId.isEmpty() ? stream.binary : stream.applicationId);
        if (app.iconName.isEmpty())
            app.iconName = stream.iconName;
        app.isPlaying = app.isPlaying || stream.isPlaying;
        // The loudest of its streams.
        if (const std::optional<float> level = stream.level())
            levels.insert(key, std::max(*level, levels.value(key, 0.0f)));
    }
    for (const QString& key : onSeveral)
        byKey[key].playsOn.clear();
    // What the person set and is not written yet stays as set.
    for (auto pending = m_pending.cbegin(); pending != m_pending.cend(); ++pending)
        levels.insert(pending.key(), pending.value());
    if (levels != m_levels) {
        m_levels = levels;
        emit volumesChanged();
    }
    // An app that left takes its failure with it.
    for (const QString& app : m_levelFailures.keys())
        if (!byKey.contains(app))
            m_levelFailures.remove(app);
    QList<App> apps = byKey.values();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(), [&collator](const App& a, const App& b) {
        if (a.isPlaying != b.isPlaying)
            return a.isPlaying;
        return collator.compare(a.name, b.name) < 0;
    });
    if (apps != m_apps && isRunning()) {
        m_apps = apps;
        emit appsChanged();
    }
}

} // namespace Features::Sound
