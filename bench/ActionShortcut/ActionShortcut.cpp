// From an XTest press of a combination bound to a palette action to that
// action's run, with a catalogue of 2,000 rows to find it in, beside a bare X
// client that grabs the same combination and waits for the same press in the
// same run. Needs an X server: run it under xvfb-run; without one it reports
// an error and measures nothing. The action should run within 2 ms of the
// bare client. Also one full state pass of the Keyboard Shortcuts pane.
#include "Core/Settings/Defaults.h"
#include "Platform/Backends.h"
#include "Platform/Input/InputBackends.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Features/Shortcuts/ActionShortcuts.h"
#include "Features/Shortcuts/KeyboardShortcutsModel.h"
#include "Features/Shortcuts/ShortcutCatalogue.h"
#include "Platform/Settings/SettingsValue.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/XTestConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using Core::GlobalShortcut;

// Control-Option-J: Control and Alt on X, a combination desktops leave free.
const GlobalShortcut boundKeys{38, GlobalShortcut::controlKey | GlobalShortcut::optionKey, QStringLiteral("j")};
constexpr uint16_t boundXModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
constexpr int catalogueRows = 2000;

// Types the bound keys as the person would, and can grab them as a bare
// client.
class XKeyboard {
public:
    bool isAvailable() const
    {
        return m_x.isAvailable() && m_x.keycode(XK_Control_L) && m_x.keycode(XK_Alt_L) && m_x.keycode(XK_j);
    }

    void pressBoundKeys() { m_x.pressChord({XK_Control_L, XK_Alt_L, XK_j}); }

    bool grabBoundKeys()
    {
        const auto cookie = xcb_grab_key_checked(m_x.connection(), 1, m_x.root(), boundXModifiers,
                                                 m_x.keycode(XK_j), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(m_x.connection(), cookie);
        std::free(error);
        return error == nullptr;
    }
    void ungrabBoundKeys()
    {
        xcb_ungrab_key(m_x.connection(), m_x.keycode(XK_j), m_x.root(), boundXModifiers);
        xcb_flush(m_x.connection());
    }
    // Waits for the grabbed key's press, skipping its release.
    void waitForPress()
    {
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_x.connection())) {
            const bool pressed = (event->response_type & 0x7f) == XCB_KEY_PRESS;
            std::free(event);
            if (pressed)
                return;
        }
    }
    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_x.connection()))
            std::free(event);
    }

private:
    XTestConnection m_x;
};

// The shortcut services on the session's X display, with a catalogue of
// 2,000 rows of which the bound one is the last.
struct ShortcutBenchRig {
    MemoryUserDefaults settings;
    Core::Defaults defaults{settings};
    Core::HotKeyCenter hotKeys{Platform::Backends::current().input().hotKeys()};
    Core::ShortcutRegistry registry{hotKeys};
    Features::Shortcuts::ActionShortcutStore store{{.load = [] { return std::nullopt; }, .save = [](const auto&) {}}};
    Features::Shortcuts::ShortcutCatalogue catalogue{{.defaults = defaults, .registry = registry, .actions = store}};
    QList<Shell::Action> rows;
    bool ran = false;
    Features::Shortcuts::ActionShortcuts shortcuts{{
        .store = store,
        .catalogue = catalogue,
        .catalogueRows = [this] { return rows; },
        .openPaletteWithQuery = [](const QString&) {},
        .openPaletteForArgument = [](const Shell::Action&) {},
        .showMessage = [](const QString&, const QString&, bool) {},
        .isAccessibilityTrusted = [] { return true; },
        .offerAccessibility = [](const QString&) {},
        .frontmostApp = [] { return std::optional<QString>(); },
        .activateApp = [](const QString&) {},
        .ownAppID = QStringLiteral("tessary"),
        .later = [](int, std::function<void()>) {},
        .openShortcutWindow = [](const QString&, const auto&, auto) {},
    }};

    ShortcutBenchRig()
    {
        for (int index = 0; index < catalogueRows; ++index) {
            const QString id = QStringLiteral("bench.row%1").arg(index);
            rows.append(Shell::Action({.id = id, .title = QStringLiteral("Row number %1").arg(index),
                                       .symbol = QStringLiteral("star"), .group = QStringLiteral("Bench"),
                                       .run = [this] { ran = true; }}));
        }
    }
};

bool onDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

void BM_ActionShortcutPressToRun(benchmark::State& state)
{
    XKeyboard keyboard;
    if (!onDisplay() || !keyboard.isAvailable()) {
        state.SkipWithError("needs an X display with XTest (run under xvfb-run)");
        return;
    }
    ShortcutBenchRig rig;
    rig.shortcuts.start();
    if (!rig.store.set(boundKeys, QStringLiteral("bench.row%1").arg(catalogueRows - 1), QStringLiteral("Last"), {})
        || !rig.store.unavailable().isEmpty()) {
        state.SkipWithError("the combination could not be grabbed");
        return;
    }
    for (auto _ : state) {
        rig.ran = false;
        QElapsedTimer clock;
        clock.start();
        keyboard.pressBoundKeys();
        while (!rig.ran && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!rig.ran) {
            state.SkipWithError("the press never reached the action");
            break;
        }
    }
    rig.store.remove(QStringLiteral("bench.row%1").arg(catalogueRows - 1));
}
BENCHMARK(BM_ActionShortcutPressToRun)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// The anchor: the same press reaching a bare client that grabbed the keys.
void BM_BareClientGrabPress(benchmark::State& state)
{
    XKeyboard keyboard;
    XKeyboard grabber;
    if (!onDisplay() || !keyboard.isAvailable() || !grabber.grabBoundKeys()) {
        state.SkipWithError("needs an X display with XTest and the combination free (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        keyboard.pressBoundKeys();
        grabber.waitForPress();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        grabber.drain();
    }
    grabber.ungrabBoundKeys();
}
BENCHMARK(BM_BareClientGrabPress)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// One full state pass of the pane: the summary, what needs attention and
// every row, with a few shortcuts set and palette actions bound.
void BM_KeyboardShortcutsStatePass(benchmark::State& state)
{
    ShortcutBenchRig rig;
    rig.defaults.setShortcut(GlobalShortcut{4, GlobalShortcut::cmdKey, QStringLiteral("h")}, QStringLiteral("hub.shortcut"));
    rig.defaults.setShortcut(GlobalShortcut{1, GlobalShortcut::cmdKey, QStringLiteral("s")}, QStringLiteral("shelf.shortcut"));
    for (int index = 0; index < 10; ++index)
        (void)rig.store.set(GlobalShortcut{uint32_t(18 + index), GlobalShortcut::controlKey, QString::number(index)},
                            QStringLiteral("bench.row%1").arg(index), QStringLiteral("Row %1").arg(index), {});
    Features::Shortcuts::KeyboardShortcutsModel model(rig.catalogue, rig.shortcuts);
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.summary());
        benchmark::DoNotOptimize(model.needsAttention());
        for (const auto& group : model.groups())
            for (const auto& entry : group.entries)
                benchmark::DoNotOptimize(model.row(entry));
        for (const auto& binding : model.matchingBindings())
            benchmark::DoNotOptimize(model.actionRow(binding));
    }
}
BENCHMARK(BM_KeyboardShortcutsStatePass)->Unit(benchmark::kMicrosecond);

} // namespace
