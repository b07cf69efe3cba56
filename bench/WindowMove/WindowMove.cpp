// From an XTest press of a window shortcut (Alt+Super+Left or Right) to the
// ConfigureNotify that shows the front window in its new half, beside
// `wmctrl -r :ACTIVE: -e` making the same move, the two taking turns in the
// same run, under openbox with no key bindings of its own. Needs an X
// server: run it under xvfb-run; without one it reports an error and
// measures nothing. The shortcut should land in at most half wmctrl's time.
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Windows/WindowService.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Platform/Input/InputBackends.h"
#include "Support/BareOpenbox.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/PairedRuns.h"
#include "Support/XTestConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include <cstring>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Bench::atomNamed;

// openbox and one window of this process, focused, whose configure events
// this bench's own connection reads.
class MoveDesktop {
public:
    MoveDesktop()
    {
        m_rc.open();
        m_rc.write(Bench::bareOpenboxRc);
        m_rc.flush();
        m_manager.start(QStringLiteral("openbox"),
                        {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), m_rc.fileName()});
        xcb_connection_t* connection = m_keys.connection();
        QElapsedTimer clock;
        clock.start();
        while (!managed() && clock.elapsed() < 10000)
            QThread::msleep(50);
        m_window = xcb_generate_id(connection);
        const uint32_t values[] = {0x3366aa, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, m_keys.root(), 0, 0, 400, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                          values);
        const uint32_t pid = uint32_t(::getpid());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, m_window, atomNamed(connection, "_NET_WM_PID"),
                            XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_map_window(connection, m_window);
        xcb_flush(connection);
        QThread::msleep(500);
        drain();
    }
    ~MoveDesktop()
    {
        m_manager.terminate();
        m_manager.waitForFinished(3000);
    }

    bool managed() const { return m_manager.state() == QProcess::Running && wmChecks(); }
    XTestConnection& keys() { return m_keys; }

    // Waits for the window's configure event that shows it on the given
    // side of `middle`, running this process's events meanwhile.
    bool waitForSide(bool left, int middle)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_keys.connection())) {
                const bool configured = (event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY;
                std::free(event);
                if (configured && onSide(left, middle))
                    return true;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return false;
    }
    void drain()
    {
        QCoreApplication::processEvents();
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_keys.connection()))
            std::free(event);
    }

private:
    bool wmChecks() const
    {
        xcb_connection_t* connection = m_keys.connection();
        auto* reply = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, m_keys.root(), atomNamed(connection, "_NET_SUPPORTING_WM_CHECK"),
                             XCB_ATOM_WINDOW, 0, 1),
            nullptr);
        const bool present = reply && xcb_get_property_value_length(reply) >= 4;
        std::free(reply);
        return present;
    }
    bool onSide(bool left, int middle)
    {
        xcb_connection_t* connection = m_keys.connection();
        auto* origin = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, m_window, m_keys.root(), 0, 0), nullptr);
        const bool on = origin && (left ? origin->dst_x < middle : origin->dst_x >= middle);
        std::free(origin);
        return on;
    }

    QTemporaryFile m_rc;
    QProcess m_manager;
    XTestConnection m_keys;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};

// The window shortcuts registered as the app does, with the suggested set.
struct WindowShortcutRig {
    MemoryUserDefaults settings;
    Core::Defaults defaults{settings};
    Core::HotKeyCenter hotKeys{Platform::Backends::current().input().hotKeys()};
    Core::ShortcutRegistry registry{hotKeys};
    Platform::Linux::X11WindowSystem windows;
    Features::Windows::WindowService service{
        {defaults, registry, windows, Platform::Backends::current().applications().runningApplications(),
         qint32(::getpid())}};

    WindowShortcutRig() { service.applySuggestedShortcuts(); }
};

void BM_WindowShortcutToNewFrameBesideWmctrl(benchmark::State& state)
{
    const QString wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
    if (qEnvironmentVariableIsEmpty("DISPLAY") || wmctrl.isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
        state.SkipWithError("needs an X display (xvfb-run), openbox and wmctrl (scripts/setup)");
        return;
    }
    MoveDesktop desktop;
    XTestConnection& keys = desktop.keys();
    if (!desktop.managed() || !keys.isAvailable() || !keys.keycode(XK_Super_L)) {
        state.SkipWithError("openbox did not start, or XTest or a Super key is missing");
        return;
    }
    WindowShortcutRig rig;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int middle = screen.x() + screen.width() / 2;
    bool left = true;
    // The next half by the shortcut, then the other half by wmctrl.
    const auto ours = [&] {
        left = !left;
        desktop.drain();
        return Bench::timeInProcess([&] {
            keys.pressChord({XK_Alt_L, XK_Super_L, xcb_keysym_t(left ? XK_Left : XK_Right)});
            if (!desktop.waitForSide(left, middle))
                state.SkipWithError("the shortcut did not move the window");
        });
    };
    const auto anchor = [&]() -> std::optional<Bench::RunCost> {
        left = !left;
        desktop.drain();
        const QString frame = QStringLiteral("0,%1,%2,%3,%4")
                                  .arg(left ? screen.x() : middle)
                                  .arg(screen.y())
                                  .arg(screen.width() / 2)
                                  .arg(screen.height());
        QByteArray program = QFile::encodeName(wmctrl);
        QByteArray target = frame.toLatin1();
        char which[] = "-r";
        char active[] = ":ACTIVE:";
        char place[] = "-e";
        char* argv[] = {program.data(), which, active, place, target.data(), nullptr};
        QElapsedTimer clock;
        clock.start();
        pid_t child = 0;
        if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ) != 0)
            return std::nullopt;
        const bool moved = desktop.waitForSide(left, middle);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        if (!moved)
            return std::nullopt;
        return Bench::RunCost{seconds, Bench::secondsOf(usage.ru_utime) + Bench::secondsOf(usage.ru_stime)};
    };
    ours();
    anchor();
    for (auto _ : state) {
        const Bench::Pairs pairs = Bench::runPairs(ours, anchor, std::max(Bench::wantedPairs(), 20));
        Bench::reportPairs("WindowShortcutToNewFrame", "wmctrl -r :ACTIVE: -e", pairs,
                           {0.5, std::nullopt, "at most half of wmctrl's"}, Bench::cacheState(false));
        state.SetIterationTime(Bench::medianOf(pairs.column(pairs.ours, &Bench::RunCost::wallSeconds)));
    }
}
BENCHMARK(BM_WindowShortcutToNewFrameBesideWmctrl)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
