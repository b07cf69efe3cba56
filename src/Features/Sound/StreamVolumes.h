#pragma once

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <mutex>
#include <optional>

namespace Core {
class SystemStateRecord;
}

namespace Platform {
class SoundServer;
struct SoundSnapshot;
} // namespace Platform

namespace Features::Sound {

// Each app's level and output, applied to its streams on the sound server:
// nothing passes through the app, the server scales and routes. A stream's
// own volume is its base, recorded before the first change; it is then
// written as base times level. A new stream of an app already scaled starts
// from the app's recorded base (the server hands it the last, scaled,
// volume), and a volume someone else set becomes the new base. Bases go
// back when the app is released, at stop, and at the launch after a run
// that ended without letting go. Blocking: made on a queue.
class StreamVolumes {
public:
    StreamVolumes(Platform::SoundServer& server, Core::SystemStateRecord& record);

    // Brings the streams in `snapshot` to `levels` (app to gain; an app not
    // listed is at 1) and `pins` (app to output uid). A stream belongs to the
    // app `owners` names for its index, else to the app it names itself
    // (StreamApp). Gives what failed, by app, in a plain sentence.
    QMap<QString, QString> apply(const Platform::SoundSnapshot& snapshot, const QMap<QString, float>& levels,
                                 const QMap<QString, QString>& pins, const QHash<quint32, QString>& owners = {});
    // Puts every recorded base back, sends moved streams to the default
    // output, and forgets the record.
    void release();
    // Whether a run left changes to put back.
    bool hasRecord();

    static constexpr const char* area = "streamVolumes";

private:
    Platform::SoundServer& m_server;
    Core::SystemStateRecord& m_record;
    std::mutex m_mutex;
};

} // namespace Features::Sound
