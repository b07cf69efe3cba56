#pragma once

#include "Base/Result.h"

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

// Each app's level and output on its streams, as the sound server keeps
// them. A level is the stream's own volume on the server: it is written only
// when the person sets one, and a change someone else makes stays as made.
// A stream of an app pinned to an output is moved there, recorded first in
// `Core::SystemStateRecord`, and goes back to the default output once its
// app is unpinned, at release, at stop and at the launch after a run that
// ended without letting go. Blocking: made on a queue.
class StreamVolumes {
public:
    StreamVolumes(Platform::SoundServer& server, Core::SystemStateRecord& record);

    // Moves the streams in `snapshot` to the output their app is pinned to
    // (`pins`, app to output uid), and those it moved back to the default
    // once their app is not. Gives what failed, by app, in a plain sentence.
    QMap<QString, QString> route(Platform::SoundSnapshot& snapshot, const QMap<QString, QString>& pins);
    // Writes `level` to every stream of `app` in `snapshot`, keeping each
    // one's balance, and keeps what the server took in `snapshot`; a
    // failure in a plain sentence.
    Base::Result<void> setLevel(Platform::SoundSnapshot& snapshot, const QString& app, float level);
    // Sends the streams it moved back to the default output, and forgets
    // the record.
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
