#pragma once

#include "Features/Uninstaller/AppFootprint.h"
#include "Features/Uninstaller/InstalledApp.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class CancellationFlag;
}

namespace Features::Uninstaller {

// Every app's footprint, by the app's path, measured by up to six workers at
// once, each taking the next app as soon as it is free. A pass's results are
// kept only while it is the newest pass. GUI thread.
class AppFootprintService : public QObject {
    Q_OBJECT
public:
    // Measures one app on a worker; nothing when cancelled on the way.
    using Measure = std::function<std::optional<AppFootprint>(const InstalledApp&, const std::function<bool()>& isCancelled)>;

    struct Progress {
        int done = 0;
        int total = 0;
        bool operator==(const Progress&) const = default;
    };

    static constexpr int workerLimit = 6;

    explicit AppFootprintService(Measure measure, QObject* parent = nullptr);
    ~AppFootprintService() override;

    // How the next pass and re-measure measure an app (new facts after a listing).
    void setMeasure(Measure measure);

    // Keeps only these apps' footprints and measures those without one, or
    // all with `force`; a running pass gives way to the new one.
    void measure(const QList<InstalledApp>& apps, bool force);
    void remeasure(const InstalledApp& app);
    // Measures again each app whose footprint names an item that has gone.
    void remeasureStale(const QList<InstalledApp>& apps);
    // Stops the running pass; what it stored stays.
    void cancel();

    const QHash<QString, AppFootprint>& footprints() const { return m_footprints; }
    bool isMeasuring() const { return m_isMeasuring; }
    Progress progress() const { return m_progress; }
    std::optional<double> lastPassDuration() const { return m_lastPassDuration; }

    // Waits for the workers; for tests and teardown.
    void waitForWorkers();

signals:
    void changed();

private:
    struct Pass;

    void runWorker(const std::shared_ptr<Pass>& pass);
    void store(quint64 generation, const QString& path, const AppFootprint& footprint, bool counts);
    void finish(quint64 generation, int apps, double seconds);

    Measure m_measure;
    QThreadPool m_pool;
    QHash<QString, AppFootprint> m_footprints;
    bool m_isMeasuring = false;
    Progress m_progress;
    std::optional<double> m_lastPassDuration;
    quint64 m_generation = 0;
    std::shared_ptr<Base::CancellationFlag> m_cancelled;
};

} // namespace Features::Uninstaller
