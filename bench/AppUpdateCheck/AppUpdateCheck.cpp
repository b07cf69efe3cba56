// The update check of 200 AppImages against a loopback HTTPS feed server
// answering each request after 200 ms, beside curl fetching the same 200
// feeds six at a time. The server runs on a thread of its own so that it
// serves curl as it serves us.
#include "Features/AppUpdates/AppUpdateDownloader.h"
#include "Features/AppUpdates/AppUpdateService.h"
#include "Features/AppUpdates/LoopbackHttpsServer.h"
#include "Support/PairedRuns.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

QByteArray LoopbackHttpsServer::fixture(const QString& name)
{
    QFile file(QStringLiteral(TESSARY_TLS_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace {

constexpr int appCount = 200;
constexpr int answerMilliseconds = 200;

void AppUpdateCheckOfTwoHundredFeeds(benchmark::State& state)
{
    using namespace Features::AppUpdates;
    QThread serving;
    serving.start();
    QObject servingContext;
    servingContext.moveToThread(&serving);
    LoopbackHttpsServer* server = nullptr;
    QMetaObject::invokeMethod(
        &servingContext,
        [&] {
            server = new LoopbackHttpsServer(LoopbackHttpsServer::fixture(QStringLiteral("loopback.crt")),
                LoopbackHttpsServer::fixture(QStringLiteral("loopback.key")), answerMilliseconds);
            for (int index = 0; index < appCount; ++index)
                server->serve(QStringLiteral("/%1.zsync").arg(index),
                    {200, "zsync: 0.6.2\nFilename: App-2.0.AppImage\nSHA-1: " + QByteArray(40, index % 2 ? 'a' : 'b') + "\n\n"});
        },
        Qt::BlockingQueuedConnection);

    QTemporaryDir folder;
    QList<UpdatableApp> apps;
    QStringList curlArguments{QStringLiteral("--silent"), QStringLiteral("--parallel"), QStringLiteral("--parallel-max"), QStringLiteral("6"),
        QStringLiteral("--cacert"), QStringLiteral(TESSARY_TLS_FIXTURES "/loopback.crt"), QStringLiteral("--range"), QStringLiteral("0-65535")};
    for (int index = 0; index < appCount; ++index) {
        UpdatableApp app;
        app.name = QStringLiteral("App%1").arg(index, 3, 10, QLatin1Char('0'));
        app.path = folder.filePath(app.name + QStringLiteral(".AppImage"));
        app.feedURL = QUrl(server->url(QStringLiteral("/%1.zsync").arg(index)));
        apps.append(app);
        curlArguments << QStringLiteral("-o") << QStringLiteral("/dev/null") << app.feedURL->toString();
    }
    AppUpdateDownloader downloader(LoopbackHttpsServer::clientConfiguration(LoopbackHttpsServer::fixture(QStringLiteral("loopback.crt"))));
    AppUpdateService service({[&] { return apps; }, {}, [](const QString&) { return std::optional<QByteArray>(QByteArray(40, 'a')); }},
        downloader);
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            service.check();
            while (service.isChecking())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        });
    };
    const auto curl = [&] { return Bench::timeProgram(QStringLiteral("/usr/bin/curl"), curlArguments); };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, curl);
    state.counters["updates"] = double(service.updates().size());
    state.counters["most_in_flight"] = double(downloader.mostInFlight());
    Bench::reportPairs("update check of 200 AppImage feeds, 200 ms each, most in flight " + std::to_string(downloader.mostInFlight()),
        "curl --parallel-max 6", pairs, {1.2, std::nullopt, "wall <= 1.2x curl, at most 6 in flight"}, Bench::cacheState(false));
    QMetaObject::invokeMethod(&servingContext, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serving.quit();
    serving.wait();
}
BENCHMARK(AppUpdateCheckOfTwoHundredFeeds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
