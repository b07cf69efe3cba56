#pragma once

#include "Features/Servers/TunnelProcess.h"

// An ssh the test ends by hand; it ignores SIGTERM unless told otherwise.
class FakeTunnelProcess : public Features::Servers::TunnelProcess {
public:
    FakeTunnelProcess(qint32 pid, QStringList arguments) : m_pid(pid), launchedWith(std::move(arguments)) {}

    qint32 pid() const override { return m_pid; }
    QStringList arguments() const override { return launchedWith; }
    bool isRunning() const override { return running; }
    void terminate() override
    {
        terminated = true;
        if (endsOnTerminate)
            finish({});
    }

    void write(const QByteArray& bytes) { emit errorOutput(bytes); }
    void print(const QByteArray& bytes) { emit output(bytes); }
    void finish(const QByteArray& lastWords)
    {
        if (!lastWords.isEmpty())
            emit errorOutput(lastWords);
        running = false;
        emit ended();
    }

    qint32 m_pid;
    QStringList launchedWith;
    bool running = true;
    bool terminated = false;
    bool endsOnTerminate = true;
};
