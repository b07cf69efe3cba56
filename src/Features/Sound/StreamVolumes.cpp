#include "Features/Sound/StreamVolumes.h"

#include "Base/Log/Log.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/StreamApp.h"
#include "Platform/Audio/SoundServer.h"

#include <QJsonObject>

namespace Features::Sound {

namespace {

struct StreamMove {
    Platform::SoundStream* stream;
    QString app;
    const Platform::SoundDevice* to;
};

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

QMap<QString, QString> StreamVolumes::route(Platform::SoundSnapshot& snapshot, const QMap<QString, QString>& pins)
{
    const std::lock_guard lock(m_mutex);
    const QString areaName = QString::fromLatin1(area);
    const QJsonObject kept = m_record.read(areaName).value(QStringLiteral("streams")).toObject();
    const Platform::SoundDevice* defaultOutput = snapshot.defaultOutput();
    QJsonObject streams;
    QList<StreamMove> moves;
    for (Platform::SoundStream& stream : snapshot.streams) {
        const QString app = StreamApp::keyOf(stream);
        if (app.isEmpty())
            continue;
        const QString id = QString::number(stream.index);
        // The same stream: a restarted server numbers others the same.
        const QJsonObject entry = kept.value(id).toObject();
        const bool movedByUs = entry.value(QStringLiteral("app")).toString() == app
                               && entry.value(QStringLiteral("moved")).toBool();
        const QString pin = pins.value(app);
        const Platform::SoundDevice* pinned = pin.isEmpty() ? nullptr : snapshot.output(pin);
        if (pinned && stream.device != pinned->id) {
            moves.append({&stream, app, pinned});
            streams.insert(id, QJsonObject{{QStringLiteral("app"), app}, {QStringLiteral("moved"), true}});
        } else if (pinned && movedByUs) {
            streams.insert(id, entry);
        } else if (!pinned && movedByUs && defaultOutput && stream.device != defaultOutput->id) {
            moves.append({&stream, app, defaultOutput});
        }
    }
    const QJsonObject planned = streams.isEmpty() ? QJsonObject{} : QJsonObject{{QStringLiteral("streams"), streams}};
    QMap<QString, QString> failures;
    // Recorded before anything moves: a move never outlives its record.
    if (planned != m_record.read(areaName) && !m_record.write(areaName, planned)) {
        for (const StreamMove& move : moves)
            failures.insert(move.app, QStringLiteral("Its output could not be saved first"));
        return failures;
    }
    for (const StreamMove& move : moves) {
        if (m_server.moveStream(move.stream->index, move.to->uid))
            move.stream->device = move.to->id;
        else
            failures.insert(move.app, QStringLiteral("The sound server did not move it to ") + move.to->uid);
    }
    return failures;
}

Base::Result<void> StreamVolumes::setLevel(Platform::SoundSnapshot& snapshot, const QString& app, float level)
{
    bool refused = false;
    for (Platform::SoundStream& stream : snapshot.streams) {
        if (stream.channelVolumes.isEmpty() || StreamApp::keyOf(stream) != app)
            continue;
        if (const std::optional<QList<quint32>> written = m_server.setStreamLevel(stream, level))
            stream.channelVolumes = *written;
        else
            refused = true;
    }
    if (refused)
        return Base::failure(QStringLiteral("The sound server did not take its level"));
    return {};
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
        Base::Log::audio().notice("App outputs could not be put back: no sound server answered");
        return;
    }
    const Platform::SoundDevice* defaultOutput = snapshot->defaultOutput();
    int sent = 0;
    for (const Platform::SoundStream& stream : snapshot->streams) {
        const QJsonObject entry = kept.value(QString::number(stream.index)).toObject();
        if (entry.value(QStringLiteral("app")).toString() != StreamApp::keyOf(stream)
            || !entry.value(QStringLiteral("moved")).toBool())
            continue;
        // Moving onto the default output unpins it as well.
        if (defaultOutput && stream.device != defaultOutput->id && m_server.moveStream(stream.index, defaultOutput->uid))
            ++sent;
    }
    m_record.write(areaName, {});
    Base::Log::audio().notice("Sent {} stream(s) back to the default output", Base::pub(sent));
}

} // namespace Features::Sound
