#include "Features/RadialMenu/RadialPaletteSource.h"

#include "Features/RadialMenu/RadialMenuStore.h"
#include "Shell/Controls/Control.h"
#include "Shell/Palette/PaletteActionIDs.h"

namespace Features::RadialMenu {

RadialPaletteSource::RadialPaletteSource(const RadialMenuStore& store, Opens opens)
    : m_store(store)
    , m_opens(std::move(opens))
{
}

Shell::PaletteSource::Rows RadialPaletteSource::rows(const Shell::PaletteOpening&)
{
    const QString tools = QStringLiteral("Tools");
    return {
        Shell::ActionFields{
            .id = QString::fromLatin1(Shell::PaletteActionIDs::radialOpen),
            .title = QStringLiteral("Open the Radial Menu"),
            .symbol = QStringLiteral("circle.circle"),
            .group = tools,
            .run = [open = m_opens.radialMenu] {
                if (open)
                    open();
            },
            .subtitle = m_store.isEmpty() ? std::optional(emptySubtitle) : std::nullopt,
            .keywords = {QStringLiteral("radial"), QStringLiteral("pie"), QStringLiteral("wheel"), QStringLiteral("ring"),
                         QStringLiteral("favourites"), QStringLiteral("favorites")},
        },
        Shell::ActionFields{
            .id = QString::fromLatin1(Shell::PaletteActionIDs::paletteOpen),
            .title = QStringLiteral("Open the Command Palette"),
            .symbol = QStringLiteral("command"),
            .group = tools,
            .run = [open = m_opens.palette] {
                if (open)
                    open();
            },
            .keywords = {QStringLiteral("palette"), QStringLiteral("search"), QStringLiteral("launcher")},
            .isSearchOnly = true,
            .supersedes = {Shell::Control::paletteRowID(QStringLiteral("commandPalette"))},
        },
    };
}

} // namespace Features::RadialMenu
