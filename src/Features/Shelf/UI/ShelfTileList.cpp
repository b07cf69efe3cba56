#include "Features/Shelf/UI/ShelfTileList.h"

#include "Features/Shelf/ShelfModel.h"
#include "Features/Shelf/ShelfService.h"

namespace Features::Shelf {

ShelfTileList::ShelfTileList(ShelfModel& model, QObject* parent)
    : QAbstractListModel(parent), m_model(model), m_items(model.service().items())
{
    connect(&m_model, &ShelfModel::changed, this, &ShelfTileList::refresh);
}

void ShelfTileList::refresh()
{
    const QList<ShelfItem>& items = m_model.service().items();
    if (items != m_items) {
        beginResetModel();
        m_items = items;
        endResetModel();
    } else if (!m_items.isEmpty()) {
        emit dataChanged(index(0), index(int(m_items.size()) - 1));
    }
}

int ShelfTileList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ShelfTileList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const ShelfItem& item = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return item.title();
    case Qt::AccessibleTextRole: {
        switch (item.kind()) {
        case ShelfItem::Kind::file: return QStringLiteral("File, ") + item.title();
        case ShelfItem::Kind::text: return QStringLiteral("Text, ") + item.title();
        case ShelfItem::Kind::link: return QStringLiteral("Link, ") + item.title();
        case ShelfItem::Kind::image: return item.title();
        }
        return {};
    }
    case itemRole:
        return QVariant::fromValue(item.id);
    default:
        return {};
    }
}

Qt::ItemFlags ShelfTileList::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

std::optional<ShelfItem> ShelfTileList::item(const QModelIndex& index)
{
    const auto* list = qobject_cast<const ShelfTileList*>(index.model());
    if (!list || !index.isValid() || index.row() >= list->m_items.size())
        return std::nullopt;
    return list->m_items.at(index.row());
}

} // namespace Features::Shelf
