#pragma once

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/UI/CommandPaletteView.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QImage>
#include <QStringList>

// The palette's view drawn offscreen at the palette's size as it shows now;
// the picture is kept as palette-<name>.png in the folder TESSARY_SCREENSHOTS
// names.
QImage paletteShot(Features::Palette::CommandPaletteView& view, const QString& name);

// The palette's own view over a model with an empty history, for a fixture
// that types queries and looks at the rows listed.
class PaletteShot {
protected:
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    Features::Palette::CommandPaletteModel model{historyStore};
    UI::FileIconCache icons;
    Features::Palette::CommandPaletteView view{model, nullptr, icons, [](const Shell::Action&) {}};

    QImage shoot(const QString& name) { return paletteShot(view, name); }
    // The ids of the rows listed, in order.
    QStringList listedIDs() const;
};
