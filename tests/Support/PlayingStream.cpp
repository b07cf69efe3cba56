#include "Support/PlayingStream.h"

#include "Support/PrivateSoundServer.h"

PlayingStream::PlayingStream(const PrivateSoundServer& server, const QString& applicationId)
{
    m_process.setProcessEnvironment(server.clientEnvironment());
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardInputFile(QStringLiteral("/dev/zero"));
    m_process.start(QStringLiteral("pacat"),
                    {QStringLiteral("--playback"), QStringLiteral("--raw"), QStringLiteral("--latency-msec=200"),
                     QStringLiteral("--property=application.id=") + applicationId,
                     QStringLiteral("--property=application.name=") + applicationId});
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
