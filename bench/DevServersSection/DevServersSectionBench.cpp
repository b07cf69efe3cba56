// The panel's Dev Servers section over 300 loopback listeners of ours (200 on
// regular ports, 100 where the kernel hands out outgoing ports), every row
// listed, in a scroll area as tall as the panel: one publish of the ports
// service to the repainted list, with one row changed and the rest kept,
// beside `ss -ltnpH` listing the same sockets with their processes. And the Containers section over 50 containers of a
// stand-in engine, read by the person's docker client: from making the
// section to its first paint, against one frame at 60 Hz.
#include "Features/Docker/DockerClient.h"
#include "Features/Docker/DockerService.h"
#include "Features/Docker/UI/DockerCardView.h"
#include "Features/Environment/EnvironmentService.h"
#include "Features/Environment/UI/DevServersSection.h"
#include "Features/Ports/PortReader.h"
#include "Features/Ports/PortsService.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/FakeDockerEngine.h"
#include "Support/OnScreen.h"
#include "Support/PairedRuns.h"
#include "Support/PythonChildren.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <unistd.h>

namespace {

const QString devServerListeners = QStringLiteral("import os,socket,time\n"
                                                  "for i in range(300):\n"
                                                  "    if os.fork()==0:\n"
                                                  "        s=socket.socket()\n"
                                                  "        s.setsockopt(socket.SOL_SOCKET,socket.SO_REUSEADDR,1)\n"
                                                  "        s.bind(('127.0.0.1',21000+i if i<200 else 0));s.listen()\n"
                                                  "        time.sleep(3600)\n"
                                                  "        os._exit(0)\n"
                                                  "time.sleep(1)\n"
                                                  "print('ready',flush=True)\n"
                                                  "time.sleep(3600)\n");

bool hasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

using Features::Ports::ListeningPort;

void DevServersPublishToRepaint(benchmark::State& state)
{
    if (!hasWidgets()) {
        state.SkipWithError("needs a display for the section's widgets");
        return;
    }
    Bench::PythonChildren listeners(devServerListeners);
    if (!listeners.isReady()) {
        state.SkipWithError("python3 could not start the listeners");
        return;
    }
    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    Features::Ports::PortReader reader(table, holders, quint32(::getuid()));
    const QList<ListeningPort> read = reader.listening();
    // Two readings that differ in one row, published in turn.
    QList<ListeningPort> changed = read;
    if (!changed.isEmpty())
        changed.first().processName += QStringLiteral("-renamed");
    const QList<ListeningPort>* next = &read;
    Features::Ports::PortsService ports(Features::Ports::PortsService::Environment{
        .read = [&next] { return *next; },
        .firstEphemeralPort = [&reader] { return reader.firstEphemeralPort(); },
    });
    std::chrono::steady_clock::time_point published;
    QObject::connect(&ports, &Features::Ports::PortsService::portsChanged,
                     [&published] { published = std::chrono::steady_clock::now(); });
    Features::Environment::EnvironmentService environment(Features::Environment::EnvironmentService::Sources{
        [] { return std::optional<QString>(); }, [](const QString&) { return QList<Features::Environment::PathEntry>(); },
        [](const QString&) { return QList<Features::Environment::ToolVersion>(); },
        [] { return QList<Features::Environment::LocalService>(); },
        [](Features::Environment::BrewServicesReader::Command, const QString&) { return Base::Result<void>{}; },
        [] { return qint64(0); }});
    // In a scroll area as tall as the panel, as the panel shows it.
    QScrollArea scroll;
    auto* made = new Features::Environment::DevServersSection(ports, environment,
                                                              {[](const ListeningPort&) {}, [](const QString&) {}, 1});
    Features::Environment::DevServersSection& section = *made;
    scroll.setWidget(made);
    scroll.setWidgetResizable(true);
    scroll.resize(360, 700);
    scroll.show();
    const auto publish = [&](const QList<ListeningPort>* list) {
        next = list;
        ports.refresh();
        while (ports.isReading() || ports.ports() != *list)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        scroll.viewport()->repaint();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - published).count();
    };
    publish(&read);
    section.findChild<QPushButton*>(QStringLiteral("showAll"))->click();
    section.findChild<QPushButton*>(QStringLiteral("ephemeral"))->click();
    bool flip = false;
    double seconds = 0;
    for (auto _ : state) {
        flip = !flip;
        seconds = publish(flip ? &changed : &read);
        state.SetIterationTime(seconds);
    }
    state.counters["ports"] = double(read.size());

    Bench::Pairs pairs;
    const int wanted = std::max(Bench::minimumPairs, Bench::wantedPairs());
    for (int pair = 0; pair < wanted; ++pair) {
        flip = !flip;
        const double cpuBefore = Bench::threadCpuSeconds();
        const double wall = publish(flip ? &changed : &read);
        pairs.ours.push_back({wall, Bench::threadCpuSeconds() - cpuBefore});
        const std::optional<Bench::RunCost> ss = Bench::timeProgram(QStringLiteral("/usr/bin/ss"), {QStringLiteral("-ltnpH")});
        if (!ss)
            break;
        pairs.anchor.push_back(*ss);
    }
    Bench::reportPairs("Dev Servers publish to repainted list, " + std::to_string(read.size()) + " listeners all shown",
                       "ss -ltnpH", pairs, {0.1, std::nullopt, "<= 0.1 of ss (10x faster)"}, Bench::cacheState(false));
    std::vector<double> ours;
    for (const Bench::RunCost& cost : pairs.ours)
        ours.push_back(cost.wallSeconds);
    Bench::reportFigure("Dev Servers publish to repainted list (median)", Bench::medianOf(ours), Bench::medianOf(ours),
                        0.002, "", "<= 2 ms", Bench::cacheState(false));
}

QByteArray benchContainers(int count)
{
    QByteArrayList entries;
    for (int index = 0; index < count; ++index) {
        const QByteArray id = QByteArray::number(index).rightJustified(4, '0').leftJustified(64, 'a');
        const bool running = index % 3 != 0;
        entries << "{\"Id\":\"" + id + "\",\"Names\":[\"/service-" + QByteArray::number(index)
                       + "\"],\"Image\":\"nginx:1.25\",\"ImageID\":\"sha256:1\",\"Command\":\"nginx\",\"Created\":1700000000,"
                         "\"State\":\"" + (running ? "running" : "exited") + "\",\"Status\":\""
                       + (running ? "Up 2 hours" : "Exited (0) 1 hour ago") + "\",\"Ports\":[],"
                         "\"Labels\":{\"com.docker.compose.project\":\"shop\"},\"HostConfig\":{\"NetworkMode\":\"default\"},"
                         "\"NetworkSettings\":{\"Networks\":{}},\"Mounts\":[]}";
    }
    return '[' + entries.join(',') + ']';
}

void ContainersOpenToFirstPaint(benchmark::State& state)
{
    if (!hasWidgets()) {
        state.SkipWithError("needs a display for the section's widgets");
        return;
    }
    if (!Features::Docker::DockerClient().executable()) {
        state.SkipWithError("no docker client installed");
        return;
    }
    FakeDockerEngine engine;
    engine.setContainers(benchContainers(50));
    QTemporaryDir config;
    qputenv("DOCKER_HOST", engine.host());
    qputenv("DOCKER_CONFIG", config.path().toUtf8());
    qputenv("DOCKER_CONTEXT", "default");
    Features::Docker::DockerService service;
    service.refresh(false);
    while (service.isLoading() || service.containers().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::vector<double> opens;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        auto* card = new Features::Docker::DockerCardView(service, 6);
        card->setAttribute(Qt::WA_DontShowOnScreen);
        card->resize(360, 480);
        card->show();
        card->repaint();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        opens.push_back(seconds);
        state.SetIterationTime(seconds);
        delete card;
        // The watcher's refresh of each opening ends before the next.
        while (service.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    Bench::reportFigure("Containers section open to first paint, 50 containers", Bench::medianOf(opens),
                        Bench::medianOf(opens), 1.0 / 60, "one frame at 60 Hz 16.7 ms", "<= one frame",
                        Bench::cacheState(false));
    qunsetenv("DOCKER_HOST");
}

} // namespace

BENCHMARK(DevServersPublishToRepaint)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(ContainersOpenToFirstPaint)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
