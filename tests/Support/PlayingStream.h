#pragma once

#include <QProcess>
#include <QString>

class PrivateSoundServer;

// A pacat playing silence into a private server for as long as it lives,
// under the application id given, as a player would.
class PlayingStream {
public:
    PlayingStream(const PrivateSoundServer& server, const QString& applicationId);
    ~PlayingStream();

    qint64 pid() const { return m_process.processId(); }
    void kill();

private:
    QProcess m_process;
};
