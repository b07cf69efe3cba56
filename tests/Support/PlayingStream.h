#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class PrivateSoundServer;

// A pacat playing silence into a private server for as long as it lives,
// under the application id given (also its name), as a player would; or
// with just the stream properties given ("application.name=Radio").
class PlayingStream {
public:
    PlayingStream(const PrivateSoundServer& server, const QString& applicationId);
    PlayingStream(const PrivateSoundServer& server, const QStringList& properties);
    ~PlayingStream();

    qint64 pid() const { return m_process.processId(); }
    void kill();

private:
    QProcess m_process;
};
