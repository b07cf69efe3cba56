#pragma once

#include <QList>
#include <QSet>
#include <QUuid>

#include <optional>

namespace Features::Shelf {

// The selected tiles with the anchor of a Shift range.
struct ShelfSelection {
    enum class Modifier { none, command, shift };

    QSet<QUuid> selected;
    std::optional<QUuid> anchor;

    bool operator==(const ShelfSelection&) const = default;

    // `order`: every item's id in display order.
    void click(const QUuid& id, Modifier modifier, const QList<QUuid>& order);
    // What a drag or an action from `start` covers: the selection in display
    // order when `start` is in it, else `start` alone.
    QList<QUuid> dragged(const QUuid& start, const QList<QUuid>& order) const;
    // Keeps only what is still in `order`.
    void keepOnly(const QList<QUuid>& order);
};

} // namespace Features::Shelf
