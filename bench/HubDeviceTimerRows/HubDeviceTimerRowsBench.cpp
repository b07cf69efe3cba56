// Building the hub, device, display, timer and notification families as an
// opening does (40 hub places, this machine's USB devices read from sysfs,
// 20 countdowns and a focus session, 500 mirrored notifications of 10 KB
// each), beside one `lsusb` process listing the same devices, in the same
// run; then the palette's ranking at every keystroke over those rows.
#include "Features/Displays/DisplayPowerRows.h"
#include "Features/Hub/HubPaletteRows.h"
#include "Features/Notifications/NotificationRowCache.h"
#include "Features/Palette/Engine/ActionListIndex.h"
#include "Features/Palette/Engine/ActionMatcher.h"
#include "Features/Timers/TimerPaletteRows.h"
#include "Features/Timers/TimerState.h"
#include "Features/USB/DevicePaletteSource.h"
#include "Platform/Devices/SysfsUsbDevices.h"
#include "Support/Keystrokes.h"
#include "Support/PairedRuns.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace Features;

namespace {

constexpr double benchNow = 1'772'442'000;

QList<Shell::HubDestination> fortyPlaces()
{
    const QStringList groups{"Storage", "System", "Developer", "Tools"};
    QList<Shell::HubDestination> places;
    for (int i = 0; i < 40; ++i) {
        Shell::HubDestination place;
        place.id = QStringLiteral("tool.place%1").arg(i);
        place.title = QStringLiteral("Place %1").arg(i);
        if (i % 5 != 0)
            place.group = groups.at(i % groups.size());
        place.symbol = QStringLiteral("star");
        place.keywords = {QStringLiteral("place"), QStringLiteral("tile %1").arg(i)};
        if (i % 7 == 0)
            place.existingPaletteID = QStringLiteral("window.place%1").arg(i);
        place.requirement = [i] { return i % 9 == 0 ? std::optional(QStringLiteral("Not set up")) : std::nullopt; };
        place.open = [] {};
        places.append(place);
    }
    return places;
}

Timers::TimerState twentyCountdowns()
{
    Timers::TimerState state;
    for (int i = 0; i < 20; ++i)
        state.timers.append({QUuid::createUuid(), i % 2 ? std::optional(QStringLiteral("tea %1").arg(i)) : std::nullopt,
                             600.0 + i, benchNow + 300 + i, std::nullopt});
    state.focus = Timers::FocusSession{Timers::FocusPhase::work, 1500, benchNow + 900, std::nullopt, 300, 900, 4, 600};
    return state;
}

QList<Notifications::MirroredNotification> fiveHundredBanners()
{
    const QStringList apps{"Mail", "Chat", "Calendar", "Builds", "Terminal"};
    QList<Notifications::MirroredNotification> entries;
    for (int i = 0; i < 500; ++i) {
        QString body = QStringLiteral("Build %1 finished with warnings in module %2. ").arg(i).arg(i % 37);
        while (body.size() < 10 * 1024)
            body += QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit %1. ").arg(i);
        entries.append({QUuid::createUuid(), QDateTime::currentDateTimeUtc(), apps.at(i % apps.size()),
                        QStringLiteral("Pipeline %1 on branch feature-%2").arg(i).arg(i % 23),
                        i % 3 ? std::nullopt : std::optional(QStringLiteral("Project %1").arg(i % 11)), body, std::nullopt});
    }
    return entries;
}

// The machine's USB devices; where it has no USB bus (a container), eight
// devices laid out as the kernel shows them, in a folder of their own.
QString usbRoot(const QTemporaryDir& folder)
{
    const QString machine = QStringLiteral("/sys/bus/usb/devices");
    if (QDir(machine).exists())
        return machine;
    for (int i = 0; i < 8; ++i) {
        const QString device = folder.filePath(QStringLiteral("1-%1").arg(i + 2));
        QDir().mkpath(device);
        const QList<std::pair<QString, QByteArray>> files{{"product", "Device " + QByteArray::number(i) + "\n"},
                                                          {"manufacturer", "Maker\n"},
                                                          {"idVendor", "046d\n"},
                                                          {"idProduct", "c52b\n"},
                                                          {"busnum", "1\n"},
                                                          {"devnum", QByteArray::number(i + 2) + "\n"},
                                                          {"speed", "12\n"},
                                                          {"removable", "removable\n"}};
        for (const auto& [name, contents] : files) {
            QFile file(device + u'/' + name);
            if (file.open(QIODevice::WriteOnly))
                file.write(contents);
        }
    }
    return folder.path();
}

struct RowsRig {
    QList<Shell::HubDestination> places = fortyPlaces();
    Timers::TimerState timers = twentyCountdowns();
    QList<Notifications::MirroredNotification> banners = fiveHundredBanners();
    QTemporaryDir usbFolder;
    Platform::Linux::SysfsUsbDevices usb{usbRoot(usbFolder)};
    USB::DevicePaletteSource devices{usb, [] {}};
    Notifications::NotificationRowCache notificationRows;
    Timers::TimerPaletteRows::Outlets outlets{.overlay = {}, .shortTime = [](double) { return QStringLiteral("14:35"); }};

    QList<Shell::Action> build()
    {
        QList<Shell::Action> rows = Hub::HubPaletteRows::rows(places, {.showHub = [] {}});
        rows += devices.rows({});
        rows += Displays::DisplayPowerRows::rows(true, {}, {{1, "Built-in", true}, {2, "DELL U2720Q", false}}, {});
        rows += Timers::TimerPaletteRows::standingRows(timers, benchNow, 25, 5, nullptr, outlets);
        rows += notificationRows.rows(true, banners, {});
        return rows;
    }
};

RowsRig& rowsRig()
{
    static RowsRig made;
    return made;
}

void BuildFamiliesBesideLsusb(benchmark::State& state)
{
    const QString lsusb = QStandardPaths::findExecutable(QStringLiteral("lsusb"));
    if (lsusb.isEmpty()) {
        state.SkipWithError("needs lsusb (usbutils, from scripts/setup)");
        return;
    }
    RowsRig& rig = rowsRig();
    qsizetype rows = 0;
    const auto ours = [&] { return Bench::timeInProcess([&] { rows = rig.build().size(); }); };
    // Without a USB bus lsusb lists nothing and exits with 1, which the
    // timing takes for a failure: it then runs under a shell that ignores that.
    const bool hasBus = QDir(QStringLiteral("/sys/bus/usb/devices")).exists();
    const QString program = hasBus ? lsusb : QStringLiteral("/bin/sh");
    const QStringList arguments = hasBus ? QStringList() : QStringList{QStringLiteral("-c"), lsusb + QStringLiteral(" || true")};
    const auto anchor = [&] { return Bench::timeProgram(program, arguments); };
    // The first opening makes the notification rows; the timed ones find
    // them unchanged, as every later opening does.
    ours();
    anchor();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, anchor, std::max(Bench::wantedPairs(), 30));
    state.counters["rows"] = double(rows);
    Bench::reportWithinLimit("Building the hub, device, timer and notification rows (" + std::to_string(rows) + " rows)",
                             "lsusb", pairs, 0.003, "median <= 3 ms", "warm");
    Bench::reportPairs("Building the hub, device, timer and notification rows beside one USB listing", "lsusb", pairs,
                       {1.0, std::nullopt, "faster than one lsusb process"}, "warm");
}
BENCHMARK(BuildFamiliesBesideLsusb)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Every keystroke of a few queries over those rows, the list's index made
// once per opening as the palette does; the 95th percentile keystroke.
void KeystrokeOverNotificationRows(benchmark::State& state)
{
    const QList<Shell::Action> rows = rowsRig().build();
    const Features::Palette::ActionListIndex index = Features::Palette::ActionListIndex::of(rows);
    const QStringList typed =
        everyKeystroke({"pipeline 42", "lorem ipsum", "module 17", "chat", "cancel tea", "open place 3", "usb"});
    std::vector<double> seconds;
    std::vector<double> cpu;
    for (auto _ : state) {
        for (const QString& query : typed) {
            const double cpuStart = Bench::threadCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(Features::Palette::ActionMatcher::rank(rows, query, {}, index).size());
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpu.push_back(Bench::threadCpuSeconds() - cpuStart);
        }
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(cpu.begin(), cpu.end());
    const double p95 = seconds.at(seconds.size() * 95 / 100);
    state.counters["p95_ms"] = p95 * 1000;
    Bench::reportFigure("A keystroke over " + std::to_string(rows.size()) + " rows with 500 notifications (p95)", p95,
                        cpu.at(cpu.size() * 95 / 100), 0.002, "median " + Bench::duration(Bench::medianOf(seconds)),
                        "p95 <= 2 ms", "in memory");
}
BENCHMARK(KeystrokeOverNotificationRows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
