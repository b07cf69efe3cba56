#include "Support/PaletteShot.h"

QImage paletteShot(Features::Palette::CommandPaletteView& view, const QString& name)
{
    view.resize(Features::Palette::CommandPaletteView::width, Features::Palette::CommandPaletteView::height);
    const QImage image = view.grab().toImage();
    if (const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS"); !folder.isEmpty())
        image.save(folder + QStringLiteral("/palette-") + name + QStringLiteral(".png"));
    return image;
}

QStringList PaletteShot::listedIDs() const
{
    QStringList ids;
    for (const Shell::Action& row : model.results())
        ids.append(row.id());
    return ids;
}
