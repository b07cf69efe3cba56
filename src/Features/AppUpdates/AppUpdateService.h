#pragma once

#include "Features/AppUpdates/AppUpdate.h"
#include "Features/AppUpdates/AppUpdateOutcome.h"
#include "Features/AppUpdates/SystemUpdates.h"
#include "Features/AppUpdates/UpdatableApp.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Features::AppUpdates {

class AppUpdateDownloader;

// Checks the installed apps for newer versions when asked, never by itself:
// the listing, the casks and the system's software sources are read once
// per check on "com.tessary.app.appupdates", then each app's own feed is
// fetched, six at a time. Installs nothing. GUI thread.
class AppUpdateService : public QObject {
    Q_OBJECT
public:
    // What a check reads, each called on the check's queue.
    struct Sources {
        std::function<QList<UpdatableApp>()> apps; // in name order
        // Asked only for the managers that installed a listed app.
        std::function<SystemUpdates(const QSet<SoftwareManager>& managers)> system;
        // The installed file's SHA-1 in lower-case hex; nothing when unreadable.
        std::function<std::optional<QByteArray>(const QString& path)> digest;
    };
    struct Progress {
        qsizetype done = 0;
        qsizetype total = 0;
        bool operator==(const Progress&) const = default;
    };

    AppUpdateService(Sources sources, AppUpdateDownloader& downloader);
    ~AppUpdateService() override;

    // The installed Homebrew casks, asked once per check; none: no casks.
    void setCasks(std::function<QList<CaskApp>()> casks);

    // Starts a check unless one runs.
    void check();

    bool isChecking() const { return m_isChecking; }
    const Progress& progress() const { return m_progress; }
    const QList<AppUpdate>& updates() const { return m_updates; }
    const QList<UpdatableApp>& upToDate() const { return m_upToDate; }
    const QList<UncheckedApp>& unchecked() const { return m_unchecked; }
    const std::optional<QDateTime>& lastChecked() const { return m_lastChecked; }
    quint64 generation() const { return m_generation; }

signals:
    void changed();

private:
    struct Reading;
    void evaluate(quint64 generation, std::shared_ptr<Reading> reading);
    void finishOne(quint64 generation);
    void apply(const QList<AppUpdateOutcome>& outcomes);

    Sources m_sources;
    AppUpdateDownloader& m_downloader;
    std::function<QList<CaskApp>()> m_casks;
    bool m_isChecking = false;
    Progress m_progress;
    QList<AppUpdate> m_updates;
    QList<UpdatableApp> m_upToDate;
    QList<UncheckedApp> m_unchecked;
    std::optional<QDateTime> m_lastChecked;
    quint64 m_generation = 0;
    std::shared_ptr<Reading> m_reading;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::AppUpdates
