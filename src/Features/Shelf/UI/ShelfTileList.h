#pragma once

#include "Features/Shelf/ShelfItem.h"

#include <QAbstractListModel>

#include <optional>

namespace Features::Shelf {

class ShelfModel;

// The shelf's items as the grid's rows, in shelf order, rebuilt on every
// change of the shelf; every change of the model repaints.
class ShelfTileList : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int itemRole = Qt::UserRole + 1;

    explicit ShelfTileList(ShelfModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static std::optional<ShelfItem> item(const QModelIndex& index);

private:
    void refresh();

    ShelfModel& m_model;
    QList<ShelfItem> m_items;
};

} // namespace Features::Shelf
