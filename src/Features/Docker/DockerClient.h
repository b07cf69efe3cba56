#pragma once

#include "Base/Result.h"
#include "Features/Docker/DockerListing.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace Features::Docker {

// The person's docker client, run by argv; DOCKER_HOST and their contexts
// pass through untouched. Every call blocks up to its time-out: run them on
// a queue of their own.
class DockerClient {
public:
    enum class Command { start, stop, restart };

    explicit DockerClient(QStringList candidates = defaultCandidates());

    static QStringList defaultCandidates();
    // The first candidate that is an executable file, looked for afresh each time.
    std::optional<QString> executable() const;
    // PATH: the candidates' folders, then the system's.
    QHash<QString, QString> environment() const;

    DockerListing readList() const;
    // Memory and CPU of the running containers filled in; unchanged when stats fail.
    void readStats(QList<DockerContainer>& containers) const;
    // Done, or the message saying why not.
    Base::Result<void> execute(Command command, const QString& containerID) const;
    // The recent log, or why there is none.
    QString readLog(const QString& containerID) const;

    static QString commandWord(Command command);
    // What the Containers section says without a client, naming where it looks.
    static QString notInstalledExplanation();

private:
    QStringList m_candidates;
};

} // namespace Features::Docker
