#include "Features/Hub/HubTileTexts.h"

#include <QStringList>

namespace Features::Hub {

QString HubTileTexts::shortcutLine(const HubTile& tile)
{
    if (tile.shortcut)
        return *tile.shortcut;
    if (tile.requirement)
        return QStringLiteral("Off in Settings");
    return QStringLiteral(" ");
}

QString HubTileTexts::help(const HubTile& tile)
{
    return tile.requirement ? tile.title + QStringLiteral(": ") + *tile.requirement : tile.title;
}

QString HubTileTexts::accessibilityValue(const HubTile& tile)
{
    QStringList parts;
    if (tile.shortcut)
        parts.append(QStringLiteral("Shortcut ") + *tile.shortcut);
    if (tile.requirement)
        parts.append(*tile.requirement);
    return parts.join(QStringLiteral(", "));
}

QString HubTileTexts::problem(const HubTile& tile)
{
    return tile.requirement ? help(tile) : QString();
}

QString HubTileTexts::hint(bool queryIsEmpty)
{
    return queryIsEmpty ? QStringLiteral("1 to 9 open a tile, Tab switches Favourites and All")
                        : QStringLiteral("Arrows choose, Return opens, Ctrl+1 to Ctrl+9 open a tile");
}

HubTileTexts::EmptyState HubTileTexts::emptyState(HubModel::Scope scope, bool queryIsEmpty)
{
    if (scope == HubModel::Scope::favourites && queryIsEmpty)
        return {QStringLiteral("No favourites yet"),
                QStringLiteral("Add them in the Hub's settings, or with Ctrl+K on any row in the Command Palette. "
                               "Tab shows everything.")};
    return {QStringLiteral("Nothing matches"), QStringLiteral("Try a shorter word, or the name of a section, window or tool.")};
}

QString HubTileTexts::digit(int indexOnPage, bool queryIsEmpty)
{
    return queryIsEmpty && indexOnPage >= 0 && indexOnPage < 9 ? QString::number(indexOnPage + 1) : QString();
}

QString HubTileTexts::pageDotName(int page, int pageCount)
{
    return QStringLiteral("Page %1 of %2").arg(page + 1).arg(pageCount);
}

} // namespace Features::Hub
