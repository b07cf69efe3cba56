// From an XTest press of the palette's global key to the palette window, with
// 2,000 rows to show, coming on screen (its window's expose, where Qt paints
// it), beside a bare frameless window shown from the same grabbed key in the
// same run. Needs an X server: run it under xvfb-run; without one it reports
// an error and measures nothing. The palette should paint within one frame
// (16 ms).
#include "Core/Settings/Defaults.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/UI/PaletteServices.h"
#include "Shell/Palette/PaletteSource.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/PaletteKeyTiming.h"
#include "UI/Overlays/HUD.h"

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

    static Palette& shared()
    {
        static Palette palette;
        return palette;
    }
};

void PaletteOpenFromItsKey(benchmark::State& state)
{
    if (measurePaletteFromItsKey(state, Palette::shared().services.controller()))
        state.counters["rows"] = rowCount;
}
BENCHMARK(PaletteOpenFromItsKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BareWindowFromTheSameKey(benchmark::State& state)
{
    measureBareWindowFromThePaletteKey(state, Palette::shared().services.controller());
}
BENCHMARK(BareWindowFromTheSameKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace
