// From an XTest click on a stand-in of the tray icon to the panel with every
// section on coming on screen (its window's expose, where Qt paints it),
// beside a bare frameless window of the panel's size shown from the same kind
// of click, the two taking turns in the same run. Needs an X server: run it
// under xvfb-run; without one it reports an error and measures nothing. The
// panel should paint within one frame (16 ms) and within twice the bare
// window (the `ratio` counter).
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
#include "Platform/Desktop/Windows/X11OwnWindows.h"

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
#include <optional>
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
    bool setDefaultOutputDevice(quint32) override { return true; }
};

// The tray icon's stand-in: a small window that acts on a primary click.
// Like a tray icon, it does not take the focus when pressed; Qt would
// otherwise focus it at every press after the panel had the focus, with a
// round trip to the server.
class TrayIconStandIn : public QWidget {
public:
    explicit TrayIconStandIn(std::function<void()> clicked)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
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

// A window one click on the icon shows: how to show it, tell it and close it.
struct Opening {
    std::function<void()> show;
    std::function<bool(const QWindow*)> isShown;
    std::function<void()> close;
};

// From one click on the icon to the first paint of what `opening` shows, in
// seconds; none when nothing painted within 2 s.
std::optional<double> timeClick(XTestConnection& clicker, const TrayIconStandIn& icon, const Opening& opening)
{
    FirstExpose paint(opening.isShown);
    QElapsedTimer clock;
    clock.start();
    clicker.click(icon.geometry().center());
    while (!paint.exposed && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (!paint.exposed)
        return std::nullopt;
    return double(clock.nsecsElapsed()) / 1e9;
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
    Platform::Linux::X11OwnWindows ownWindows;
    UI::MainPanel panel{defaults, contributions, outputs, ownWindows, {}};
};

// The panel and a bare window of its size take turns, click by click, so
// that both meet the same load of a shared machine. The reported time is the
// panel's; the counters give both medians and their ratio.
void PanelBesideBareWindowFromTrayClick(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    XTestConnection clicker;
    if (!clicker.isAvailable()) {
        state.SkipWithError("the X server has no XTest");
        return;
    }
    PanelWithEverySection made;
    UI::MainPanelController& controller = made.panel.controller();
    const Opening panel{[&controller] { controller.toggle(QRect(trayIconAt, QSize(24, 24))); },
                        [&controller](const QWindow* window) {
                            return controller.panel() && window == controller.panel()->windowHandle();
                        },
                        [&controller] { controller.hide(); }};
    QWidget bareWindow(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    bareWindow.resize(controller.panel()->size());
    const Opening bare{[&bareWindow] {
                           bareWindow.move(trayIconAt + QPoint(-158, 26));
                           bareWindow.show();
                       },
                       [&bareWindow](const QWindow* window) { return window == bareWindow.windowHandle(); },
                       [&bareWindow] { bareWindow.hide(); }};
    const Opening* next = &panel;
    TrayIconStandIn icon([&next] { next->show(); });
    icon.show();
    settle();

    // The first showing maps a window once for the application's life; both
    // pay it here, untimed, so the runs compare reopening.
    for (const Opening* opening : {&panel, &bare}) {
        next = opening;
        clicker.click(icon.geometry().center());
        settle();
        opening->close();
    }
    // Each click finds neither window open.
    const auto closeBoth = [&panel, &bare] {
        panel.close();
        bare.close();
        settle();
    };
    std::vector<double> panelTimes;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        closeBoth();
        next = &panel;
        const std::optional<double> panelTime = timeClick(clicker, icon, panel);
        closeBoth();
        next = &bare;
        const std::optional<double> bareTime = timeClick(clicker, icon, bare);
        if (!panelTime || !bareTime) {
            state.SkipWithError("no paint within 2 s");
            break;
        }
        state.SetIterationTime(*panelTime);
        panelTimes.push_back(*panelTime);
        bareTimes.push_back(*bareTime);
    }
    closeBoth();
    const double panelMedian = medianMilliseconds(std::move(panelTimes));
    const double bareMedian = medianMilliseconds(std::move(bareTimes));
    state.counters["panel_ms"] = panelMedian;
    state.counters["bare_ms"] = bareMedian;
    state.counters["ratio"] = bareMedian > 0 ? panelMedian / bareMedian : 0;
    state.counters["sections"] = double(made.defaults.panelSections().size());
}
BENCHMARK(PanelBesideBareWindowFromTrayClick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace
