// A forced footprint pass over a generated home of 300 apps (half AppImages,
// half desktop entries) with 120,000 leftover files, beside `du -s` of the
// same paths in one process, warm. Six workers measure the apps; du walks
// the same folders on one thread.
#include "Base/Files/FileDescriptor.h"
#include "Features/Uninstaller/AppFootprintMeasurer.h"
#include "Features/Uninstaller/AppFootprintService.h"
#include "Features/Uninstaller/LeftoverScanner.h"
#include "Support/PairedRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Features::Uninstaller::AppFootprintMeasurer;
using Features::Uninstaller::AppFootprintService;
using Features::Uninstaller::AppOwner;
using Features::Uninstaller::InstalledApp;
using Features::Uninstaller::LeftoverPlaces;

constexpr int appCount = 300;
constexpr int filesPerApp = 400; // 120,000 in all

void writeBenchFile(const QString& path, qsizetype size)
{
    static const QByteArray contents(8192, 'x');
    const Base::FileDescriptor descriptor(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    if (descriptor.isValid())
        (void)::write(descriptor.get(), contents.constData(), size_t(std::min(size, contents.size())));
}

class AppsHome {
public:
    AppsHome()
    {
        const QString home = m_root.path();
        m_places = LeftoverPlaces::forHome(home, {});
        QDir().mkpath(home + QStringLiteral("/Applications"));
        QDir().mkpath(home + QStringLiteral("/.local/share/applications"));
        int counter = 0;
        for (int index = 0; index < appCount; ++index) {
            InstalledApp app;
            app.desktopID = QStringLiteral("org.bench.App%1").arg(index);
            app.name = QStringLiteral("App %1").arg(index);
            if (index % 2 == 0) {
                app.path = home + QStringLiteral("/Applications/App%1.AppImage").arg(index);
                app.owner = AppOwner::appImage;
                writeBenchFile(app.path, 8192);
            } else {
                app.path = home + QStringLiteral("/.local/share/applications/%1.desktop").arg(app.desktopID);
                writeBenchFile(app.path, 200);
            }
            m_paths.append(app.path);
            // Data, cache and config, each a few folders deep, as apps keep them.
            const QStringList roots{m_places.dataHome, m_places.cacheHome, m_places.configHome};
            for (int file = 0; file < filesPerApp; ++file) {
                const QString folder = roots.at(file % 3) + QLatin1Char('/') + app.desktopID + QStringLiteral("/d%1").arg(file % 20);
                if (file < 60)
                    QDir().mkpath(folder);
                writeBenchFile(folder + QStringLiteral("/f%1").arg(file), 1 + (counter++ * 7919) % 8192);
            }
            for (const QString& root : roots)
                m_paths.append(root + QLatin1Char('/') + app.desktopID);
            m_apps.append(app);
        }
    }

    const QList<InstalledApp>& apps() const { return m_apps; }
    const LeftoverPlaces& places() const { return m_places; }
    const QStringList& paths() const { return m_paths; }

private:
    QTemporaryDir m_root;
    LeftoverPlaces m_places;
    QList<InstalledApp> m_apps;
    QStringList m_paths;
};

const AppsHome& appsHome()
{
    static const AppsHome home;
    return home;
}

void AppFootprintsForcedPass(benchmark::State& state)
{
    const AppsHome& home = appsHome();
    const auto measurer = std::make_shared<AppFootprintMeasurer>(home.places(),
        Features::Uninstaller::LeftoverScanner::claims(home.apps()), Features::Uninstaller::LeftoverScanner::PathRule{},
        AppFootprintMeasurer::Facts{});
    AppFootprintService service([measurer](const InstalledApp& app, const std::function<bool()>& isCancelled) {
        return measurer->measure(app, isCancelled);
    });
    const auto pass = [&] {
        return Bench::timeInProcess([&] {
            service.measure(home.apps(), true);
            while (service.isMeasuring())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
    };
    const auto du = [&] {
        return Bench::timeProgram(QStringLiteral("/usr/bin/du"), QStringList{QStringLiteral("-s")} + home.paths());
    };
    pass();
    du();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(pass, du);
    Bench::reportPairs("app footprints, forced pass over 300 apps and 120,000 files", "du -s", pairs,
        {0.5, std::nullopt, "wall <= 0.5x du -s"}, Bench::cacheState(false));
    qint64 total = 0;
    for (const auto& footprint : service.footprints())
        total += footprint.outsideBytes + footprint.bundleBytes.value_or(0);
    state.counters["apps"] = double(service.footprints().size());
    state.counters["bytes"] = double(total);
    service.waitForWorkers();
}
BENCHMARK(AppFootprintsForcedPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
