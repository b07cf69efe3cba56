#pragma once

#include "Features/Docker/DockerClient.h"
#include "Features/Docker/DockerPaletteRows.h"
#include "Shell/Services/ContainerSearch.h"

#include <functional>
#include <memory>

namespace Base {
class QueuedWork;
}

namespace Features::Docker {

class DockerListCache;
class DockerService;

// The palette's docker query, asked after the person's list filters: rows
// from a listing at most five seconds old (or the one read under way), and
// what their verbs do. The docker processes run on queues of their own; the
// overlays, the cache and the service are touched on the GUI thread.
class DockerPaletteSearch final : public Shell::ContainerSearch {
public:
    struct Environment {
        DockerListCache& cache;
        // Read again after a verb, so the panel never shows the old state.
        DockerService& service;
        std::function<void(const QString& text, const QString& symbol, bool failed)> overlay;
        // Opens a saved log in the default application for its type.
        std::function<void(const QString& path)> open;
        // Called on the log queue.
        std::function<QString()> logFolder;
    };

    explicit DockerPaletteSearch(Environment environment);
    ~DockerPaletteSearch() override;

    // False, and nothing delivered, when the query is no docker query.
    bool live(const QString& query, const std::function<void(const QList<Shell::Action>&)>& deliver) override;

    void run(DockerClient::Command command, const DockerContainer& container);
    // Saves the recent log privately and opens it.
    void showLog(const DockerContainer& container);

private:
    Environment m_environment;
    DockerPaletteRows::Hooks m_hooks;
    // Last, so their work ends before what it refers to goes.
    std::unique_ptr<Base::QueuedWork> m_verbs;
    std::unique_ptr<Base::QueuedWork> m_logs;
};

} // namespace Features::Docker
