#include "Support/PaletteShot.h"

#include "Support/ShownPicture.h"

QImage paletteShot(Features::Palette::CommandPaletteView& view, const QString& name)
{
    using Features::Palette::CommandPaletteView;
    return shownPicture(view, {CommandPaletteView::width, CommandPaletteView::height},
                        QStringLiteral("palette-") + name + QStringLiteral(".png"));
}

QStringList PaletteShot::listedIDs() const
{
    QStringList ids;
    for (const Shell::Action& row : model.results())
        ids.append(row.id());
    return ids;
}
