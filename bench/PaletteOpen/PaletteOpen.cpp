// From an XTest press of the palette's global key to the palette window, with
// 2,000 rows to show, coming on screen (its window's expose, where Qt paints
// it), beside a bare frameless window shown from the same grabbed key in the
// same run. Needs an X server: run it under xvfb-run; without one it reports
// an error and measures nothing. The palette should paint within one frame
// (16 ms).
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteSource.h"
#include "Support/PaletteAlone.h"
#include "Support/PaletteKeyTiming.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using Shell::Action;
using Shell::PaletteOpening;
using Shell::PaletteSource;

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
    ManyRows rows;
    PaletteAlone alone;

    Palette()
    {
        alone.composition.contributions().add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherApps, &rows});
        controller().registerShortcut();
    }

    Features::Palette::CommandPaletteController& controller() { return alone.palette->controller(); }
    Core::ShortcutRegistry& registry() { return alone.composition.core().shortcutRegistry(); }

    static Palette& shared()
    {
        static Palette palette;
        return palette;
    }
};

void PaletteOpenFromItsKey(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    if (measurePaletteFromItsKey(state, Palette::shared().registry(), Palette::shared().controller()))
        state.counters["rows"] = rowCount;
}
BENCHMARK(PaletteOpenFromItsKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BareWindowFromTheSameKey(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    measureBareWindowFromThePaletteKey(state, Palette::shared().registry(), Palette::shared().controller());
}
BENCHMARK(BareWindowFromTheSameKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace
