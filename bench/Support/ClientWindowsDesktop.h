#pragma once

#include "Support/BareOpenbox.h"
#include "Support/PairedRuns.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include <vector>

namespace Bench {

// A full-screen judgement beside `wmctrl -lpG` run as a process, in pairs
// after one untimed run each; at most 1/10 of it.
inline void judgeBesideWmctrl(benchmark::State& state, const std::string& name, const QString& wmctrl,
                              const std::function<RunCost()>& judge)
{
    const auto anchor = [&] { return timeProgram(wmctrl, {QStringLiteral("-lpG")}); };
    judge();
    anchor();
    Pairs pairs;
    for (auto _ : state) {
        const RunCost ours = judge();
        const std::optional<RunCost> theirs = anchor();
        if (!theirs) {
            state.SkipWithError("wmctrl did not run");
            return;
        }
        pairs.ours.push_back(ours);
        pairs.anchor.push_back(*theirs);
        state.SetIterationTime(ours.wallSeconds);
    }
    reportPairs(name, "wmctrl -lpG", pairs, {.ratioAtMost = 0.1, .cpuAtMost = std::nullopt, .text = "at most 1/10"},
                cacheState(false));
}

// openbox on the session's display and 10 clients of 5 windows each, each
// client naming a process of its own (40000 to 40009) and its windows placed
// from `origin` down and to the right; gone with the object.
class ClientWindowsDesktop {
public:
    explicit ClientWindowsDesktop(QPoint origin = {})
    {
        m_rc.open();
        m_rc.write(bareOpenboxRc);
        m_rc.flush();
        m_manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), m_rc.fileName()});
        m_manager.waitForStarted(5000);
        QThread::msleep(1500);
        for (int client = 0; client < 10; ++client) {
            xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
            if (xcb_connection_has_error(connection))
                continue;
            m_clients.push_back(connection);
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
            const uint32_t pid = uint32_t(40000 + client);
            for (int window = 0; window < 5; ++window) {
                const xcb_window_t id = xcb_generate_id(connection);
                const uint32_t values[] = {0x3366aa + uint32_t(window * 40)};
                xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, screen->root, int16_t(origin.x() + 20 * window),
                                  int16_t(origin.y() + 20 * client), 300, 200, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                                  XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, values);
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atomNamed(connection, "_NET_WM_PID"),
                                    XCB_ATOM_CARDINAL, 32, 1, &pid);
                xcb_map_window(connection, id);
            }
            xcb_flush(connection);
        }
        QThread::msleep(1500);
    }
    ~ClientWindowsDesktop()
    {
        for (xcb_connection_t* connection : m_clients)
            xcb_disconnect(connection);
        m_manager.terminate();
        m_manager.waitForFinished(3000);
    }
    ClientWindowsDesktop(const ClientWindowsDesktop&) = delete;
    ClientWindowsDesktop& operator=(const ClientWindowsDesktop&) = delete;

    bool running() const { return m_manager.state() == QProcess::Running && m_clients.size() == 10; }

private:
    QTemporaryFile m_rc;
    QProcess m_manager;
    std::vector<xcb_connection_t*> m_clients;
};

} // namespace Bench
