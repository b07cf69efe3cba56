// One brightness step on a software-dimmed display, from the shortcut's
// handler to the new gamma ramps on the X server (the level snapped, the
// service's published list, the ramps sent and checked by the server),
// against Xorg on the dummy driver with two outputs; beside one
// `xrandr --output DUMMY1 --brightness` process waited for, the same change
// made by the X server's own tool.
#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Displays/DisplayBrightnessService.h"
#include "Features/Displays/DisplayLevels.h"
#include "Features/Displays/DisplaysSettings.h"
#include "Features/Displays/SoftwareDimming.h"
#include "Platform/Desktop/Session/SleepWatcher.h"
#include "Platform/Displays/DisplaySleep.h"
#include "Platform/Displays/DdcDisplays.h"
#include "Platform/Displays/DisplaysBackends.h"
#include "Platform/Displays/PanelBacklight.h"
#include "Platform/Displays/RandrDisplayOutputs.h"
#include "Platform/Settings/UserDefaults.h"
#include "Support/DummyXorg.h"
#include "Support/Eventually.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// No display answers over DDC/CI and there is no panel: every external
// display is dimmed in software.
struct StepDdc : Platform::DdcDisplays {
    QList<QByteArray> edids() override { return {}; }
    std::optional<Platform::DdcReply> query(int, uint8_t) override { return std::nullopt; }
    bool set(int, uint8_t, uint16_t) override { return false; }
};
struct StepBacklight : Platform::PanelBacklight {
    std::optional<double> level() override { return std::nullopt; }
    bool setLevel(double) override { return false; }
};
struct StepDisplaySleep : Platform::DisplaySleep {
    void sleepWhenReleased(Done done) override { done(Base::failure(QStringLiteral("Not measured."))); }
};
struct StepDisplays : Platform::DisplaysBackends {
    explicit StepDisplays(const QByteArray& name) : randr(name) {}
    Platform::DisplayOutputs& outputs() override { return randr; }
    Platform::PanelBacklight& panelBacklight() override { return backlight; }
    Platform::DdcDisplays& ddc() override { return bus; }
    Platform::DisplaySleep& displaySleep() override { return sleep; }
    Platform::Linux::RandrDisplayOutputs randr;
    StepBacklight backlight;
    StepDdc bus;
    StepDisplaySleep sleep;
};
struct StepSleep : Platform::SleepWatcher {
    void setWatching(bool) override {}
    bool isWatching() const override { return false; }
};
struct StepStore : Platform::UserDefaults {
    std::optional<Platform::SettingsValue> object(const QString& key) const override
    {
        const auto found = values.constFind(key);
        return found == values.cend() ? std::nullopt : std::optional(*found);
    }
    void setObject(const QString& key, const Platform::SettingsValue& value) override { values.insert(key, value); }
    void removeObject(const QString& key) override { values.remove(key); }
    void flush() override {}
    Platform::SettingsValue::Dictionary values;
};

struct StepRig {
    Core::SharedTick tick;
    DummyXorg server;
    QTemporaryDir folder;
    std::unique_ptr<StepDisplays> displays;
    StepSleep sleep;
    StepStore store;
    Core::Defaults defaults{store};
    Features::Displays::DisplaysSettings settings{defaults};
    std::unique_ptr<Core::SystemStateRecord> record;
    std::unique_ptr<Features::Displays::SoftwareDimming> dimming;
    std::unique_ptr<Features::Displays::DisplayBrightnessService> service;
    uint32_t dummy1 = 0;

    StepRig()
    {
        if (!server.isRunning())
            return;
        displays = std::make_unique<StepDisplays>(server.name());
        record = std::make_unique<Core::SystemStateRecord>(folder.filePath(QStringLiteral("state.json")));
        dimming = std::make_unique<Features::Displays::SoftwareDimming>(displays->outputs(), *record);
        service = std::make_unique<Features::Displays::DisplayBrightnessService>(tick, *displays, sleep, settings, *dimming);
        service->start(std::chrono::seconds(5));
        eventually([&] { return !service->isProbing(); }, 10000);
        for (const Platform::DisplayOutput& output : displays->outputs().active())
            if (output.connector == QLatin1String("DUMMY1"))
                dummy1 = output.id;
    }
    ~StepRig()
    {
        if (service) {
            service->restoreSoftwareDimming();
            service->stop();
        }
    }
};

StepRig& rig()
{
    static StepRig made;
    return made;
}

void StepFromKeyToRamps(benchmark::State& state)
{
    if (!rig().server.isRunning() || !rig().dummy1) {
        state.SkipWithError(qPrintable(rig().server.problem()));
        return;
    }
    bool up = false;
    for (auto _ : state) {
        // Between 10 % and 20 %, so that every step changes the ramps.
        up = !up;
        double level = 0.1;
        for (const Features::Displays::Display& display : rig().service->displays())
            if (display.id == rig().dummy1)
                level = display.brightness.value_or(1.0);
        const double next = Features::Displays::DisplayLevels::stepped(up ? std::min(level, 0.1) : std::max(level, 0.2),
                                                                       rig().settings.brightnessStep(), up);
        rig().service->setBrightness(next, rig().dummy1);
    }
}
BENCHMARK(StepFromKeyToRamps)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void XrandrBrightnessProcess(benchmark::State& state)
{
    if (!rig().server.isRunning()) {
        state.SkipWithError(qPrintable(rig().server.problem()));
        return;
    }
    bool dim = false;
    for (auto _ : state) {
        dim = !dim;
        if (!rig().server.xrandr({QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--brightness"),
                                  dim ? QStringLiteral("0.37") : QStringLiteral("0.44")})) {
            state.SkipWithError("xrandr failed");
            return;
        }
    }
}
BENCHMARK(XrandrBrightnessProcess)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
