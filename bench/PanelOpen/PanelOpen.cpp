// From an XTest click on a stand-in of the tray icon to the panel with every
// section on coming on screen (its window's expose, where Qt paints it),
// beside a bare frameless window of the panel's size shown from the same kind
// of click in the same run. Needs an X server: run it under
// xvfb-run; without one it reports an error and measures nothing. The panel
// should paint within one frame (16 ms) and within twice the bare window.
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Platform/Audio/AudioOutputDevices.h"
#include "Shell/Contributions.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/OnScreen.h"
#include "Support/XTestConnection.h"
#include "UI/Kit/KeyablePanel.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>


#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr QPoint trayIconAt(600, 4);

// One output whose volume can be set, so the sound slider shows.
class BenchOutputs : public Platform::AudioOutputDevices {
public:
    std::optional<quint32> defaultOutputDevice() override { return 1; }
    QList<Platform::AudioOutputDevice> current() override { return {{1, QStringLiteral("Speakers"), QStringLiteral("speakers")}}; }
    bool isVolumeSettable(quint32) override { return true; }
    std::optional<float> volume(quint32) override { return 0.5f; }
    bool setVolume(float, quint32) override { return true; }
};

// The tray icon's stand-in: a small window that acts on a primary click.
class TrayIconStandIn : public QWidget {
public:
    explicit TrayIconStandIn(std::function<void()> clicked)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
        , m_clicked(std::move(clicked))
    {
        setGeometry(QRect(trayIconAt, QSize(24, 24)));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_clicked();
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkGray); }

private:
    std::function<void()> m_clicked;
};

// Lets the window close and the focus settle, as between two uses: a click
// on the icon right after the panel lost the focus to it closes rather than
// opens.
void settle()
{
    runEventsFor(UI::MainPanelController::closingClickWindow + std::chrono::milliseconds(100));
}

// The middle one of the times, in milliseconds: on a shared machine a few
// slow iterations move the mean far more than the median.
double medianMilliseconds(std::vector<double> seconds)
{
    if (seconds.empty())
        return 0;
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    return seconds[seconds.size() / 2] * 1000;
}

// Times click to the first paint of the widget `isMeasured` names.
void measureClicks(benchmark::State& state, TrayIconStandIn& icon, const std::function<bool(const QWindow*)>& isMeasured,
                   const std::function<void()>& close)
{
    XTestConnection clicker;
    if (!clicker.isAvailable()) {
        state.SkipWithError("the X server has no XTest");
        return;
    }
    icon.show();
    settle();
    // The first showing maps the window once for the application's life;
    // both windows pay it here, untimed, so the runs compare reopening.
    clicker.click(icon.geometry().center());
    settle();
    std::vector<double> times;
    for (auto _ : state) {
        close();
        settle();
        FirstExpose paint(isMeasured);
        QElapsedTimer clock;
        clock.start();
        clicker.click(icon.geometry().center());
        while (!paint.exposed && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (!paint.exposed) {
            state.SkipWithError("no paint within 2 s");
            return;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    close();
    state.counters["median_ms"] = medianMilliseconds(std::move(times));
}

// The panel with every section on, made as the application makes it once it
// is idle after launch.
struct PanelWithEverySection {
    PanelWithEverySection()
        : defaults(store)
    {
        QList<Core::PanelSectionPreference> everySection;
        for (Core::PanelSection section : Core::allCases<Core::PanelSection>())
            everySection.append({section, true});
        defaults.setPanelSections(everySection);
        panel.controller().prepare();
    }

    MemoryUserDefaults store;
    Core::Defaults defaults;
    Shell::Contributions contributions;
    BenchOutputs outputs;
    UI::MainPanel panel{defaults, contributions, outputs, {}};
};

void PanelOpenFromTrayClick(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    PanelWithEverySection made;
    UI::MainPanelController& controller = made.panel.controller();
    TrayIconStandIn icon([&controller] { controller.toggle(QRect(trayIconAt, QSize(24, 24))); });
    measureClicks(
        state, icon,
        [&controller](const QWindow* window) { return controller.panel() && window == controller.panel()->windowHandle(); },
        [&controller] { controller.hide(); });
    state.counters["sections"] = double(made.defaults.panelSections().size());
}
BENCHMARK(PanelOpenFromTrayClick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BareWindowFromTrayClick(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    // Of the panel's own size, so that the two differ only in what they show.
    const QSize panelSize = PanelWithEverySection().panel.controller().panel()->size();
    std::unique_ptr<QWidget> bare;
    TrayIconStandIn icon([&bare, panelSize] {
        if (!bare) {
            bare = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            bare->resize(panelSize);
        }
        bare->move(trayIconAt + QPoint(-158, 26));
        bare->show();
    });
    measureClicks(
        state, icon, [&bare](const QWindow* window) { return bare && window == bare->windowHandle(); },
        [&bare] {
            if (bare)
                bare->hide();
        });
}
BENCHMARK(BareWindowFromTrayClick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace
