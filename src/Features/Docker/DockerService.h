#pragma once

#include "Features/Docker/DockerClient.h"

#include <QDateTime>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>

namespace Base {
class QueuedWork;
}

namespace Features::Docker {

// The containers as the panel shows them, read and acted on through the
// person's docker client one process at a time on the "com.tessary.app.docker"
// queue. State lives on the GUI thread; only the newest refresh is taken.
class DockerService : public QObject {
    Q_OBJECT
public:
    using Command = DockerClient::Command;

    struct Availability {
        enum class Kind { unknown, notInstalled, notRunning, ready };
        Kind kind = Kind::unknown;
        QString reason = {}; // the sentence to show when not running
        bool operator==(const Availability&) const = default;
    };

    explicit DockerService(DockerClient client = DockerClient());
    ~DockerService() override;

    const DockerClient& client() const { return m_client; }
    // The gate other features read: the client, looked for afresh.
    std::optional<QString> executable() const { return m_client.executable(); }

    const QList<DockerContainer>& containers() const { return m_containers; }
    const Availability& availability() const { return m_availability; }
    bool isLoading() const { return m_isLoading; }
    const QSet<QString>& busy() const { return m_busy; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    // When the newest refresh was taken.
    const std::optional<QDateTime>& lastRead() const { return m_lastRead; }

    // Reads the containers again, with their memory and CPU when `stats`.
    void refresh(bool stats);
    // Then refreshes with stats; the outcome goes to `lastError`.
    void perform(Command command, const DockerContainer& container);
    // `completion` gets the log, or why there is none, on the GUI thread.
    void recentLog(const DockerContainer& container, std::function<void(const QString&)> completion);

signals:
    void changed();

private:
    struct Reading;
    void take(const Reading& reading, int generation);

    DockerClient m_client;
    QList<DockerContainer> m_containers;
    Availability m_availability;
    bool m_isLoading = false;
    QSet<QString> m_busy;
    std::optional<QString> m_lastError;
    std::optional<QDateTime> m_lastRead;
    int m_generation = 0;
    std::unique_ptr<Base::QueuedWork> m_queue;
};

} // namespace Features::Docker
