#include "Features/Sound/StreamVolumes.h"

#include "Base/Log/Log.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/StreamApp.h"
#include "Platform/Audio/SoundServer.h"

#include <QJsonArray>
#include <QSet>

#include <cmath>

namespace Features::Sound {

namespace {

QJsonArray jsonOf(const QList<quint32>& volumes)
{
    QJsonArray array;
    for (quint32 value : volumes)
        array.append(qint64(value));
    return array;
}

QList<quint32> volumesOf(const QJsonValue& value)
{
    QList<quint32> volumes;
    for (const QJsonValue& element : value.toArray()) {
        const qint64 number = element.toInteger(-1);
        // Beyond the server's largest volume is no volume it gave.
        if (number < 0 || number > 0x7fffffffLL)
            return {};
        volumes.append(quint32(number));
    }
    return volumes;
}

struct StreamChange {
    Platform::SoundStream stream;
    QString app;
    QList<quint32> base;
    float gain = 1.0f;
    std::optional<QString> moveTo;
    bool releases = false;
};

bool needsChange(const Platform::SoundDevice* pinned, float level)
{
    return pinned || std::abs(level - 1.0f) > 0.001f;
}

} // namespace

StreamVolumes::StreamVolumes(Platform::SoundServer& server, Core::SystemStateRecord& record)
    : m_server(server)
    , m_record(record)
{
}

bool StreamVolumes::hasRecord()
{
    return !m_record.read(QString::fromLatin1(area)).isEmpty();
}

QMap<QString, QString> StreamVolumes::apply(const Platform::SoundSnapshot& snapshot, const QMap<QString, float>& levels,
                                            const QMap<QString, QString>& pins, const QHash<quint32, QString>& owners)
{
    const std::lock_guard lock(m_mutex);
    const QString areaName = QString::fromLatin1(area);
    const QJsonObject record = m_record.read(areaName);
    const QJsonObject keptStreams = record.value(QStringLiteral("streams")).toObject();
    QJsonObject streams;
    QJsonObject apps = record.value(QStringLiteral("apps")).toObject();
    const Platform::SoundDevice* defaultOutput = snapshot.defaultOutput();
    QList<StreamChange> changes;
    QSet<QString> scaledApps;

    for (const Platform::SoundStream& stream : snapshot.streams) {
        const QString own = StreamApp::keyOf(stream);
        const QString app = owners.value(stream.index, own);
        if (app.isEmpty() || stream.channelVolumes.isEmpty())
            continue;
        const QString id = QString::number(stream.index);
        const QJsonObject kept = keptStreams.value(id).toObject();
        // The same stream: a restarted server numbers others the same.
        const bool isKept =
            kept.value(QStringLiteral("app")).toString() == app && kept.value(QStringLiteral("stream")).toString() == own;
        const bool movedByUs = isKept && kept.value(QStringLiteral("moved")).toBool();
        const float level = levels.value(app, 1.0f);
        const QString pin = pins.value(app);
        const Platform::SoundDevice* pinned = pin.isEmpty() ? nullptr : snapshot.output(pin);
        const bool followsDefault = movedByUs && !pinned && defaultOutput && stream.device != defaultOutput->id;
        const std::optional<QString> moveTo = pinned && stream.device != pinned->id ? std::optional(pinned->uid)
                                              : followsDefault ? std::optional(defaultOutput->uid)
                                                               : std::nullopt;
        if (!needsChange(pinned, level)) {
            if (isKept)
                changes.append({stream, app, volumesOf(kept.value(QStringLiteral("base"))), 1.0f, moveTo, true});
            continue;
        }
        scaledApps.insert(app);
        const QList<quint32> written = volumesOf(kept.value(QStringLiteral("written")));
        const QList<quint32> appBase = volumesOf(apps.value(app));
        QList<quint32> base = stream.channelVolumes;
        if (isKept && stream.channelVolumes == written)
            base = volumesOf(kept.value(QStringLiteral("base")));
        else if (!isKept && appBase.size() == stream.channelVolumes.size())
            base = appBase;
        const bool settled = isKept && stream.channelVolumes == written && !moveTo
                             && std::abs(kept.value(QStringLiteral("level")).toDouble(-1) - level) < 0.0001;
        QJsonObject entry{{QStringLiteral("app"), app},
                          {QStringLiteral("stream"), own},
                          {QStringLiteral("base"), jsonOf(base)},
                          {QStringLiteral("written"), jsonOf(written)},
                          {QStringLiteral("level"), double(level)},
                          {QStringLiteral("moved"), movedByUs || (moveTo && pinned)}};
        streams.insert(id, entry);
        apps.insert(app, jsonOf(base));
        if (!settled)
            changes.append({stream, app, base, level, moveTo, false});
    }
    // An app back at its own level keeps no base for its next stream.
    for (const QString& app : apps.keys())
        if (!scaledApps.contains(app) && !needsChange(nullptr, levels.value(app, 1.0f)))
            apps.remove(app);

    const QJsonObject planned{{QStringLiteral("streams"), streams}, {QStringLiteral("apps"), apps}};
    if (changes.isEmpty()) {
        if (planned != record)
            m_record.write(areaName, streams.isEmpty() && apps.isEmpty() ? QJsonObject{} : planned);
        return {};
    }
    QMap<QString, QString> failures;
    // The bases are saved before anything changes: a change never outlives its record.
    if (!m_record.write(areaName, streams.isEmpty() && apps.isEmpty() ? QJsonObject{} : planned)) {
        for (const StreamChange& change : changes)
            failures.insert(change.app, QStringLiteral("Its own level could not be saved first"));
        return failures;
    }
    for (const StreamChange& change : changes) {
        const QString id = QString::number(change.stream.index);
        const std::optional<QList<quint32>> written = m_server.setStreamVolume(change.stream.index, change.base, change.gain);
        if (change.moveTo && !m_server.moveStream(change.stream.index, *change.moveTo))
            failures.insert(change.app, QStringLiteral("The sound server did not move it to ") + *change.moveTo);
        if (!written) {
            failures.insert(change.app, QStringLiteral("The sound server did not take its level"));
            continue;
        }
        if (change.releases)
            continue;
        QJsonObject entry = streams.value(id).toObject();
        entry.insert(QStringLiteral("written"), jsonOf(*written));
        streams.insert(id, entry);
    }
    m_record.write(areaName, streams.isEmpty() && apps.isEmpty()
                                 ? QJsonObject{}
                                 : QJsonObject{{QStringLiteral("streams"), streams}, {QStringLiteral("apps"), apps}});
    return failures;
}

void StreamVolumes::release()
{
    const std::lock_guard lock(m_mutex);
    const QString areaName = QString::fromLatin1(area);
    const QJsonObject kept = m_record.read(areaName).value(QStringLiteral("streams")).toObject();
    if (kept.isEmpty()) {
        m_record.write(areaName, {});
        return;
    }
    const std::optional<Platform::SoundSnapshot> snapshot = m_server.read();
    if (!snapshot) {
        // Kept for the next launch, when a server may answer.
        Base::Log::audio().notice("App levels could not be put back: no sound server answered");
        return;
    }
    const Platform::SoundDevice* defaultOutput = snapshot->defaultOutput();
    int restored = 0;
    for (const Platform::SoundStream& stream : snapshot->streams) {
        const QJsonObject entry = kept.value(QString::number(stream.index)).toObject();
        if (entry.value(QStringLiteral("stream")).toString() != StreamApp::keyOf(stream))
            continue;
        if (m_server.setStreamVolume(stream.index, volumesOf(entry.value(QStringLiteral("base"))), 1.0f))
            ++restored;
        // Moving onto the default output unpins it as well.
        if (entry.value(QStringLiteral("moved")).toBool() && defaultOutput && stream.device != defaultOutput->id)
            m_server.moveStream(stream.index, defaultOutput->uid);
    }
    m_record.write(areaName, {});
    Base::Log::audio().notice("Put back the own levels of {} stream(s)", Base::pub(restored));
}

} // namespace Features::Sound
