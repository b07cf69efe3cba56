#pragma once

#include "Features/Environment/BrewServicesReader.h"
#include "Features/Environment/LocalService.h"
#include "Features/Environment/PathEntry.h"
#include "Features/Environment/ToolVersion.h"

#include <QList>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace Features::Environment {

// The developer environment as the environment page shows it: the PATH in
// use and its problems, the tools found along it and the local services.
// Reads run on a pool of their own and may overlap; results come back to the
// GUI thread, where a newer read's generation drops an older one's.
class EnvironmentService : public QObject {
    Q_OBJECT
public:
    // What the service reads with; each blocks, and is called on the pool.
    struct Sources {
        std::function<std::optional<QString>()> loginShellPath;
        std::function<QList<PathEntry>(const QString& path)> inspect;
        std::function<QList<ToolVersion>(const QString& path)> readTools;
        std::function<QList<LocalService>()> readServices;
        std::function<Base::Result<void>(BrewServicesReader::Command, const QString& formula)> runAction;
        std::function<qint64()> nowMilliseconds; // a steady clock
    };

    static constexpr const char* fallbackPath = "/usr/bin:/bin:/usr/sbin:/sbin";
    static constexpr qint64 servicesReadInterval = 10'000;

    explicit EnvironmentService(Sources sources);
    ~EnvironmentService() override;

    const QList<ToolVersion>& tools() const { return m_tools; }
    const QList<PathEntry>& pathEntries() const { return m_pathEntries; }
    const QList<LocalService>& services() const { return m_services; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& resolvedPath() const { return m_resolvedPath; }
    bool usedFallbackPath() const { return m_usedFallbackPath; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    const std::optional<QString>& busyServiceID() const { return m_busyServiceID; }
    bool isReadingServices() const { return m_isReadingServices; }
    int installedToolCount() const;

    // A full re-read; asked while one runs, one more follows it.
    void refresh();
    // The local services alone, at most every ten seconds, never during a full read.
    void refreshServices();
    // Through brew, for services brew runs for this user; else says why not.
    void perform(BrewServicesReader::Command command, const LocalService& service);

    // Waits for the reads and actions under way (for tests and teardown).
    void waitForBackgroundWork();

signals:
    void changed();

private:
    struct Reading;
    void receive(const Reading& reading, int generation);
    void finish(BrewServicesReader::Command command, const LocalService& service, const Base::Result<void>& outcome);

    Sources m_sources;
    QThreadPool m_pool;
    QList<ToolVersion> m_tools;
    QList<PathEntry> m_pathEntries;
    QList<LocalService> m_services;
    bool m_isLoading = false;
    std::optional<QString> m_resolvedPath;
    bool m_usedFallbackPath = false;
    std::optional<QString> m_lastError;
    std::optional<QString> m_busyServiceID;
    bool m_isReadingServices = false;
    int m_generation = 0;
    std::optional<QString> m_cachedPath;
    int m_servicesGeneration = 0;
    std::optional<qint64> m_lastServicesRead;
    bool m_refreshPending = false;
};

} // namespace Features::Environment
