// The app switcher on a desktop of 50 windows of 10 programs, under openbox
// with no key bindings of its own. Needs an X server: run it under xvfb-run;
// without one it reports an error and measures nothing.
//
// SwitcherChordToFirstPaint: from an XTest Alt+Tab to the first paint of the
// switcher's panel (which shows at once with the windows it last listed,
// its tiles drawn from the paintings kept, and is brought up to date when
// the new listing comes), beside a bare frameless window shown from a chord
// of the same grab, the two taking turns. The panel should paint within one
// frame (16 ms) of the bare window.
//
// CapturePassBesideXwd: pictures of 30 windows as one capture pass takes
// them (XComposite, scaled on the server) under xcompmgr, beside `xwd -id`
// run once per window on the same frames.
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/UI/SwitcherPanelController.h"
#include "Features/WindowSwitcher/WindowPictureSize.h"
#include "Features/WindowSwitcher/WindowSwitcherService.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Applications/BusAppQuit.h"
#include "Platform/Applications/X11RunningApplications.h"
#include "Platform/Desktop/AppIdentity.h"
#include "Platform/Desktop/Windows/LinuxFrontmostApplication.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Platform/Input/Keyboard/X11KeyboardLayout.h"
#include "Platform/Input/HotKeys/X11SwitcherKeyGrab.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "Support/BareOpenbox.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/OnScreen.h"
#include "Support/XTestConnection.h"
#include "UI/Kit/NonActivatingPanel.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QWidget>
#include <QWindow>

#include <X11/keysym.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Bench::atomNamed;

constexpr int programs = 10;
constexpr int windowsEach = 5;

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

std::optional<uint32_t> rootProperty(xcb_connection_t* connection, xcb_window_t root, const char* name)
{
    auto* atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t id = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    if (id == XCB_ATOM_NONE)
        return std::nullopt;
    auto* reply = xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, id, XCB_ATOM_ANY, 0, 1), nullptr);
    std::optional<uint32_t> value;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

// openbox, xcompmgr on request, ten stand-in programs (sleeping children,
// for their pids) and their fifty windows, made on the session's display.
class BenchDesktop {
public:
    BenchDesktop()
    {
        m_rc.open();
        m_rc.write(Bench::bareOpenboxRc);
        m_rc.flush();
        m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), m_rc.fileName()});
        m_connection = m_clicker.connection();
        m_root = m_clicker.root();
        QElapsedTimer clock;
        clock.start();
        while (!rootProperty(m_connection, m_root, "_NET_SUPPORTING_WM_CHECK") && clock.elapsed() < 10000)
            runEventsFor(std::chrono::milliseconds(50));
        runEventsFor(std::chrono::milliseconds(500));
        for (int program = 0; program < programs; ++program) {
            auto* process = new QProcess;
            process->start(QStringLiteral("sleep"), {QStringLiteral("600")});
            process->waitForStarted();
            m_programs.emplace_back(process);
            for (int window = 0; window < windowsEach; ++window)
                addWindow(qint32(process->processId()), program * windowsEach + window);
        }
        runEventsFor(std::chrono::milliseconds(1000));
    }
    ~BenchDesktop()
    {
        for (auto& process : m_programs) {
            process->kill();
            process->waitForFinished();
        }
        for (QProcess* process : {&m_compositor, &m_manager}) {
            process->terminate();
            process->waitForFinished(3000);
        }
    }

    bool isManaged() const { return rootProperty(m_connection, m_root, "_NET_SUPPORTING_WM_CHECK").has_value(); }
    bool startCompositor()
    {
        m_compositor.start(QStringLiteral("xcompmgr"), {});
        if (!m_compositor.waitForStarted(5000))
            return false;
        runEventsFor(std::chrono::milliseconds(1000));
        return true;
    }
    XTestConnection& clicker() { return m_clicker; }
    const std::vector<std::unique_ptr<QProcess>>& programList() const { return m_programs; }

private:
    void addWindow(qint32 pid, int number)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        const uint32_t values[] = {uint32_t(0x203040 + number * 0x030201)};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, int16_t(20 * (number % 20)),
                          int16_t(15 * (number % 30)), 480, 320, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL, values);
        const uint32_t process = uint32_t(pid);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atomNamed(m_connection, "_NET_WM_PID"),
                            XCB_ATOM_CARDINAL, 32, 1, &process);
        const QByteArray title = "Document " + QByteArray::number(number);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atomNamed(m_connection, "_NET_WM_NAME"),
                            atomNamed(m_connection, "UTF8_STRING"), 8, uint32_t(title.size()), title.constData());
        const QByteArray classes = "program" + QByteArray::number(pid) + '\0' + "Program" + '\0';
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            uint32_t(classes.size()), classes.constData());
        xcb_map_window(m_connection, window);
        xcb_flush(m_connection);
    }

    XTestConnection m_clicker;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    QTemporaryFile m_rc;
    QProcess m_manager;
    QProcess m_compositor;
    std::vector<std::unique_ptr<QProcess>> m_programs;
};

bool toolsThere(benchmark::State& state, std::initializer_list<const char*> tools)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return false;
    }
    for (const char* tool : tools) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            state.SkipWithError((std::string(tool) + " is not installed (scripts/setup installs it)").c_str());
            return false;
        }
    }
    return true;
}

// Waits for the first expose of a window `isMeasured` names; seconds since
// `clock` started, or none within 2 s.
std::optional<double> untilPainted(const std::function<bool(const QWindow*)>& isMeasured,
                                   const std::function<void()>& press)
{
    FirstExpose paint(isMeasured);
    QElapsedTimer clock;
    clock.start();
    press();
    while (!paint.exposed && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return paint.exposed ? std::optional<double>(double(clock.nsecsElapsed()) / 1e9) : std::nullopt;
}

void SwitcherChordToFirstPaint(benchmark::State& state)
{
    if (!toolsThere(state, {"openbox"}))
        return;
    BenchDesktop desktop;
    if (!desktop.isManaged()) {
        state.SkipWithError("openbox did not start");
        return;
    }
    XTestConnection& keys = desktop.clicker();
    const QByteArray display = qgetenv("DISPLAY");
    MemoryUserDefaults store;
    Core::Defaults defaults(store);
    defaults.rules().write(Features::WindowSwitcher::WindowSwitcherSettings::enabled, true);
    Shell::ShortcutSetting::store(defaults, Features::WindowSwitcher::WindowSwitcherSettings::shortcutKey, std::nullopt,
                                  Core::GlobalShortcut{48, Core::GlobalShortcut::optionKey, QStringLiteral("\t")});
    Platform::Linux::X11SwitcherKeyGrab switcherKeys(display);
    Platform::Linux::X11WindowSystem windows(display);
    Platform::Linux::X11RunningApplications running(display, Platform::AppIdentity::applicationFolders());
    running.watch();
    Platform::Linux::BusAppQuit appQuit(running);
    Platform::Linux::X11KeyboardLayout layout(display);
    Platform::Linux::LinuxFrontmostApplication frontmost(display, Platform::AppIdentity::applicationFolders());
    Features::WindowSwitcher::WindowSwitcherService service(
        {defaults, switcherKeys, windows, running, appQuit, layout, frontmost, qint32(QCoreApplication::applicationPid())});
    Platform::Linux::X11OwnWindows ownWindows;
    Features::WindowSwitcher::SwitcherPanelController panel(service, ownWindows);
    panel.attach();
    service.apply();
    QElapsedTimer waited;
    waited.start();
    while (running.applications().size() < programs && waited.elapsed() < 5000)
        runEventsFor(std::chrono::milliseconds(20));

    // The bare window shows from a chord of a grab of its own: Ctrl+Tab.
    Platform::Linux::X11SwitcherKeyGrab bareKeys(display);
    QWidget bare(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint
                              | Qt::X11BypassWindowManagerHint);
    bare.setAttribute(Qt::WA_ShowWithoutActivating);
    bare.resize(900, 560);
    bareKeys.setReceiver([&bare](const Platform::SwitcherKeyGrab::KeyEvent& event) {
        if (event.kind == Platform::SwitcherKeyGrab::KeyEvent::Kind::keyDown)
            bare.show();
        return Platform::SwitcherKeyGrab::Verdict{false, false};
    });
    bareKeys.setTriggers({{48, 0x40000}});

    const xcb_keysym_t alt = XK_Alt_L;
    const auto switcherChord = [&keys, alt] { keys.pressChord({alt, XK_Tab}); };
    const auto escape = [&keys, alt] {
        keys.pressChord({alt, XK_Escape});
        runEventsFor(std::chrono::milliseconds(150));
    };
    const auto bareChord = [&keys] { keys.pressChord({XK_Control_L, XK_Tab}); };
    const auto isPanel = [&panel](const QWindow* window) {
        return panel.panel() && window == panel.panel()->windowHandle();
    };
    const auto isBare = [&bare](const QWindow* window) { return window == bare.windowHandle(); };
    // Both windows are mapped once, untimed: the runs compare showing again.
    untilPainted(isPanel, switcherChord);
    escape();
    untilPainted(isBare, bareChord);
    bare.hide();
    runEventsFor(std::chrono::milliseconds(150));

    std::vector<double> panelTimes;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        const std::optional<double> panelTime = untilPainted(isPanel, switcherChord);
        escape();
        const std::optional<double> bareTime = untilPainted(isBare, bareChord);
        bare.hide();
        runEventsFor(std::chrono::milliseconds(150));
        if (!panelTime || !bareTime) {
            state.SkipWithError("no paint within 2 s");
            break;
        }
        state.SetIterationTime(*panelTime);
        panelTimes.push_back(*panelTime * 1000);
        bareTimes.push_back(*bareTime * 1000);
    }
    const double panelMedian = medianOf(std::move(panelTimes));
    const double bareMedian = medianOf(std::move(bareTimes));
    state.counters["panel_ms"] = panelMedian;
    state.counters["bare_ms"] = bareMedian;
    state.counters["beyond_bare_ms"] = panelMedian - bareMedian;
    state.counters["apps"] = double(running.applications().size());
}
BENCHMARK(SwitcherChordToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void CapturePassBesideXwd(benchmark::State& state)
{
    if (!toolsThere(state, {"openbox", "xcompmgr", "xwd"}))
        return;
    BenchDesktop desktop;
    if (!desktop.isManaged() || !desktop.startCompositor()) {
        state.SkipWithError("openbox or xcompmgr did not start");
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    Platform::Linux::X11WindowSystem windows(display);
    QList<Platform::DesktopWindow> candidates = windows.pictureCandidates();
    if (candidates.size() < 30) {
        state.SkipWithError("fewer than 30 picturable windows");
        return;
    }
    candidates.resize(30);
    std::vector<double> passTimes;
    std::vector<double> xwdTimes;
    int pictures = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        pictures = 0;
        for (const Platform::DesktopWindow& window : candidates) {
            const std::optional<QSize> size = Features::WindowSwitcher::WindowPictureSize::of(window.frame.size());
            pictures += windows.picture(window.id, size).isNull() ? 0 : 1;
        }
        const double pass = double(clock.nsecsElapsed()) / 1e9;
        clock.restart();
        for (const Platform::DesktopWindow& window : candidates) {
            QProcess xwd;
            xwd.setStandardOutputFile(QProcess::nullDevice());
            xwd.start(QStringLiteral("xwd"), {QStringLiteral("-silent"), QStringLiteral("-id"), QString::number(window.id)});
            xwd.waitForFinished();
        }
        const double beside = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(pass);
        passTimes.push_back(pass * 1000);
        xwdTimes.push_back(beside * 1000);
    }
    state.counters["pass_ms"] = medianOf(std::move(passTimes));
    state.counters["xwd_ms"] = medianOf(std::move(xwdTimes));
    state.counters["pictures"] = pictures;
}
BENCHMARK(CapturePassBesideXwd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
