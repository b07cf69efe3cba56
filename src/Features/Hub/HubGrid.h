#pragma once

#include "Features/Hub/HubTile.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Hub {

// The rules of the hub's grid: the search and its score, moving the selection
// over rows of five and pages of fifteen, and picking a page's n-th tile.
class HubGrid {
public:
    enum class Move { left, right, up, down, nextPage, previousPage };

    static constexpr int columns = 5;
    static constexpr int pageSize = 15;

    // The tiles every word of the query matches, best first; equal scores
    // keep their order. A blank query gives the tiles unchanged.
    static QList<HubTile> filter(const QList<HubTile>& tiles, const QString& query);
    // Nothing when the lower-cased term does not match the tile.
    static std::optional<int> score(const QString& term, const HubTile& tile);
    // A word of the text, cut at whatever is neither letter nor number,
    // begins with the term.
    static bool startsAWord(const QString& term, const QString& text);
    static int move(int index, Move move, int count);
    // The index of the n-th (1 to 9) tile of the page, when it exists.
    static std::optional<int> numbered(int n, int page, int count);
    static int pageCount(int count);
};

} // namespace Features::Hub
