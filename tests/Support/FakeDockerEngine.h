#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// A stand-in Docker Engine API on a unix socket of its own, for the person's
// real docker client pointed at it by DOCKER_HOST. It answers the ping, the
// container list, inspection, start, stop, restart, logs and one-shot stats
// of the containers it is given, and its version; each answer closes its
// connection.
class FakeDockerEngine {
public:
    FakeDockerEngine();
    ~FakeDockerEngine();
    FakeDockerEngine(const FakeDockerEngine&) = delete;
    FakeDockerEngine& operator=(const FakeDockerEngine&) = delete;

    bool isListening() const { return m_listener >= 0; }
    // "unix://" and the socket's path.
    QByteArray host() const;
    // The JSON array GET /containers/json answers.
    void setContainers(const QByteArray& json);
    // What a container's log holds, on its two streams.
    void setLog(const QByteArray& out, const QByteArray& err);
    // "POST /containers/abc/stop" for each request, version prefix dropped.
    QStringList requests() const;
    int listings() const { return m_listings; }

private:
    void serve();
    QByteArray answer(const QByteArray& method, const QByteArray& target);

    QString m_folder;
    QString m_path;
    int m_listener = -1;
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_listings = 0;
    mutable std::mutex m_mutex;
    QByteArray m_containers = "[]";
    QByteArray m_out, m_err;
    QStringList m_requests;
    std::thread m_thread;
};
