// From an XTest press of the palette's global key to the palette window, with
// 2,000 rows to show, coming on screen (its window's expose, where Qt paints
// it), beside a bare frameless window shown from the same grabbed key in the
// same run. Needs an X server: run it under xvfb-run; without one it reports
// an error and measures nothing. The palette should paint within one frame
// (16 ms).
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/PaletteShortcutRegistrar.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/PaletteSource.h"
#include "Features/Palette/UI/PaletteServices.h"
#include "Support/MemoryUserDefaults.h"
#include "UI/Overlays/HUD.h"
#include "Support/OnScreen.h"
#include "Support/XTestConnection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <X11/keysym.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using Features::Palette::Action;
using Features::Palette::PaletteOpening;
using Features::Palette::PaletteSource;

constexpr int rowCount = 2000;

// Rows as a full catalogue brings them: made afresh at each opening.
class ManyRows : public PaletteSource {
public:
    Rows rows(const PaletteOpening&) override
    {
        Rows made;
        made.reserve(rowCount);
        for (int i = 0; i < rowCount; ++i)
            made.append(Action({.id = QStringLiteral("bench.row%1").arg(i),
                                .title = QStringLiteral("Open Item Number %1").arg(i),
                                .symbol = QStringLiteral("gear"),
                                .group = QStringLiteral("Group %1").arg(i % 12)}));
        return made;
    }
};

// The palette with its catalogue and its key registered, made once.
struct Palette {
    MemoryUserDefaults store;
    Core::Defaults defaults{store};
    ManyRows rows;
    UI::HUD hud;
    Features::Palette::PaletteServices services{defaults, [] { return QStringList(); }, hud};

    Palette()
    {
        services.catalogue().add(rows);
        services.controller().registerShortcut();
    }

    std::optional<Core::GlobalShortcut> shortcut() const
    {
        const auto record = Core::ShortcutRegistry::shared().record(Core::PaletteShortcutRegistrar::owner);
        return record ? std::optional(record->shortcut) : std::nullopt;
    }

    static Palette& shared()
    {
        static Palette palette;
        return palette;
    }
};

// Between two uses: the window closes and the keyboard settles.
void settle()
{
    runEventsFor(std::chrono::milliseconds(200));
}

// Times the key press to the first expose of the window `isMeasured` names.
void measurePresses(benchmark::State& state, const std::function<bool(const QWindow*)>& isMeasured,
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
    settle();
    for (auto _ : state) {
        close();
        settle();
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
    settle();
}

void PaletteOpenFromItsKey(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    Palette& palette = Palette::shared();
    if (!palette.shortcut()) {
        state.SkipWithError("the palette's key could not be grabbed");
        return;
    }
    Features::Palette::CommandPaletteController& controller = palette.services.controller();
    measurePresses(
        state, [](const QWindow* window) { return window->title() == QLatin1String("Command Palette"); },
        [&controller] { controller.close(); });
    state.counters["rows"] = rowCount;
}
BENCHMARK(PaletteOpenFromItsKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BareWindowFromTheSameKey(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    // The same grabbed key, handed from the palette to a bare window.
    Palette& palette = Palette::shared();
    const std::optional<Core::GlobalShortcut> shortcut = palette.shortcut();
    if (!shortcut) {
        state.SkipWithError("the palette's key could not be grabbed");
        return;
    }
    Core::ShortcutRegistry& registry = Core::ShortcutRegistry::shared();
    registry.release(Core::PaletteShortcutRegistrar::owner);
    std::unique_ptr<QWidget> bare;
    const QString owner = QStringLiteral("bench.bareWindow");
    registry.registerShortcut(*shortcut, owner, [&bare] {
        if (!bare) {
            bare = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            bare->setWindowTitle(QStringLiteral("Bare"));
            bare->setGeometry(650, 157, 620, 420);
        }
        bare->show();
    });
    measurePresses(
        state, [](const QWindow* window) { return window->title() == QLatin1String("Bare"); },
        [&bare] {
            if (bare)
                bare->hide();
        });
    registry.release(owner);
    palette.services.controller().registerShortcut();
}
BENCHMARK(BareWindowFromTheSameKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace
