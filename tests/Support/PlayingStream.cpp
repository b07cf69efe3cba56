#include "Support/PlayingStream.h"

#include "Support/PrivateSoundServer.h"

PlayingStream::PlayingStream(const PrivateSoundServer& server, const QString& applicationId)
    : PlayingStream(server, QStringList{QStringLiteral("application.id=") + applicationId,
                                        QStringLiteral("application.name=") + applicationId})
{
}

PlayingStream::PlayingStream(const PrivateSoundServer& server, const QStringList& properties)
{
    m_process.setProcessEnvironment(server.clientEnvironment());
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardInputFile(QStringLiteral("/dev/zero"));
    QStringList arguments{QStringLiteral("--playback"), QStringLiteral("--raw"), QStringLiteral("--latency-msec=200")};
    for (const QString& property : properties)
        arguments.append(QStringLiteral("--property=") + property);
    m_process.start(QStringLiteral("pacat"), arguments);
    m_process.waitForStarted(5000);
}

PlayingStream::~PlayingStream()
{
    kill();
}

void PlayingStream::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(3000);
}
