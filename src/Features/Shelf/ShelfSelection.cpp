#include "Features/Shelf/ShelfSelection.h"

namespace Features::Shelf {

void ShelfSelection::click(const QUuid& id, Modifier modifier, const QList<QUuid>& order)
{
    if (modifier == Modifier::shift && anchor) {
        const qsizetype from = order.indexOf(*anchor);
        const qsizetype to = order.indexOf(id);
        if (from >= 0 && to >= 0) {
            selected.clear();
            for (qsizetype index = std::min(from, to); index <= std::max(from, to); ++index)
                selected.insert(order.at(index));
            return;
        }
    }
    if (modifier == Modifier::command) {
        if (!selected.remove(id))
            selected.insert(id);
    } else {
        selected = {id};
    }
    anchor = id;
}

QList<QUuid> ShelfSelection::dragged(const QUuid& start, const QList<QUuid>& order) const
{
    if (!selected.contains(start))
        return {start};
    QList<QUuid> ids;
    for (const QUuid& id : order) {
        if (selected.contains(id))
            ids.append(id);
    }
    return ids;
}

void ShelfSelection::keepOnly(const QList<QUuid>& order)
{
    const QSet<QUuid> present(order.begin(), order.end());
    selected.intersect(present);
    if (anchor && !present.contains(*anchor))
        anchor.reset();
}

} // namespace Features::Shelf
