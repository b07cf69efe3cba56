#pragma once

// Times the palette's global key (⇧Super+Space, pressed through XTest) to the
// first expose of a window, and the same key handed to a bare frameless
// window, for the benches that compare the two in one run.

#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/PaletteShortcutRegistrar.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Support/OnScreen.h"
#include "Support/XTestConnection.h"

#include <QWidget>

#include <X11/keysym.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>

// Between two uses: the window closes and the keyboard settles.
inline void settleBetweenPresses()
{
    runEventsFor(std::chrono::milliseconds(200));
}

// Times the key press to the first expose of the window `isMeasured` names.
inline void measurePaletteKeyToExpose(benchmark::State& state, const std::function<bool(const QWindow*)>& isMeasured,
                                      const std::function<void()>& close)
{
    XTestConnection presser;
    if (!presser.isAvailable()) {
        state.SkipWithError("the X server has no XTest");
        return;
    }
    // The first showing maps the window once for the application's life;
    // both windows pay it here, untimed, so the runs compare reopening.
    presser.pressChord({XK_Shift_L, XK_Super_L, XK_space});
    settleBetweenPresses();
    for (auto _ : state) {
        close();
        settleBetweenPresses();
        FirstExpose expose(isMeasured);
        QElapsedTimer clock;
        clock.start();
        presser.pressChord({XK_Shift_L, XK_Super_L, XK_space});
        while (!expose.exposed && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (!expose.exposed) {
            state.SkipWithError("no expose within 2 s");
            return;
        }
        state.SetIterationTime(seconds);
    }
    close();
    settleBetweenPresses();
}

// The palette's grabbed key handed to a bare frameless window of the
// palette's size for the run, then given back through `restorePalette`.
inline void measureBareWindowFromPaletteKey(benchmark::State& state, Core::ShortcutRegistry& registry,
                                            const Core::GlobalShortcut& shortcut,
                                            const std::function<void()>& restorePalette)
{
    registry.release(Core::PaletteShortcutRegistrar::owner);
    std::unique_ptr<QWidget> bare;
    const QString owner = QStringLiteral("bench.bareWindow");
    registry.registerShortcut(shortcut, owner, [&bare] {
        if (!bare) {
            bare = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            bare->setWindowTitle(QStringLiteral("Bare"));
            bare->setGeometry(650, 157, 620, 420);
        }
        bare->show();
    });
    measurePaletteKeyToExpose(
        state, [](const QWindow* window) { return window->title() == QLatin1String("Bare"); },
        [&bare] {
            if (bare)
                bare->hide();
        });
    registry.release(owner);
    restorePalette();
}

// The key the palette holds now, if it could grab one.
inline std::optional<Core::GlobalShortcut> registeredPaletteShortcut(const Core::ShortcutRegistry& registry)
{
    const auto record = registry.record(Core::PaletteShortcutRegistrar::owner);
    return record ? std::optional(record->shortcut) : std::nullopt;
}

// The palette's key to its window on screen; false when the run cannot measure.
inline bool measurePaletteFromItsKey(benchmark::State& state, Core::ShortcutRegistry& registry,
                                     Features::Palette::CommandPaletteController& controller)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return false;
    }
    if (!registeredPaletteShortcut(registry)) {
        state.SkipWithError("the palette's key could not be grabbed");
        return false;
    }
    measurePaletteKeyToExpose(
        state, [](const QWindow* window) { return window->title() == QLatin1String("Command Palette"); },
        [&controller] { controller.close(); });
    return true;
}

// The same key, handed from the palette to a bare window and back.
inline void measureBareWindowFromThePaletteKey(benchmark::State& state, Core::ShortcutRegistry& registry,
                                               Features::Palette::CommandPaletteController& controller)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    const std::optional<Core::GlobalShortcut> shortcut = registeredPaletteShortcut(registry);
    if (!shortcut) {
        state.SkipWithError("the palette's key could not be grabbed");
        return;
    }
    measureBareWindowFromPaletteKey(state, registry, *shortcut, [&controller] { controller.registerShortcut(); });
}
