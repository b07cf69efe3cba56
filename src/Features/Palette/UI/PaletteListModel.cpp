#include "Features/Palette/UI/PaletteListModel.h"

#include "Features/Palette/Engine/CommandPaletteModel.h"

#include <QMimeData>
#include <QUrl>

namespace Features::Palette {

PaletteListModel::PaletteListModel(CommandPaletteModel& palette, QObject* parent)
    : QAbstractListModel(parent)
    , m_palette(palette)
{
    rebuild();
    connect(&palette, &CommandPaletteModel::listChanged, this, [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    });
    connect(&palette, &CommandPaletteModel::selectedIndexChanged, this, [this] {
        if (!m_items.isEmpty())
            emit dataChanged(index(0), index(int(m_items.size()) - 1));
    });
}

void PaletteListModel::rebuild()
{
    m_items.clear();
    int resultIndex = 0;
    for (const ActionSection& section : m_palette.sections()) {
        m_items.append({section.group, -1});
        for (qsizetype i = 0; i < section.actions.size(); ++i)
            m_items.append({QString(), resultIndex++});
    }
}

int PaletteListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant PaletteListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const Item& item = m_items.at(index.row());
    switch (role) {
    case isHeaderRole:
        return item.resultIndex < 0;
    case resultIndexRole:
        return item.resultIndex;
    case Qt::DisplayRole:
        return item.resultIndex < 0 ? item.header : m_palette.results().at(item.resultIndex).title();
    case Qt::AccessibleTextRole:
        return item.resultIndex < 0 ? item.header : accessibilityLabel(m_palette.results().at(item.resultIndex));
    case Qt::AccessibleDescriptionRole:
        return item.resultIndex < 0 ? QString()
                                    : m_palette.results().at(item.resultIndex).subtitle().value_or(QString());
    default:
        return {};
    }
}

Qt::ItemFlags PaletteListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || m_items.at(index.row()).resultIndex < 0)
        return Qt::NoItemFlags;
    const Shell::Action* row = action(index);
    const bool isFile = row && row->previewURL() && row->previewURL()->isLocalFile();
    return isFile ? Qt::ItemIsEnabled | Qt::ItemIsDragEnabled : Qt::ItemIsEnabled;
}

QStringList PaletteListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* PaletteListModel::mimeData(const QModelIndexList& indexes) const
{
    QList<QUrl> files;
    for (const QModelIndex& index : indexes) {
        const Shell::Action* row = action(index);
        if (row && row->previewURL() && row->previewURL()->isLocalFile())
            files.append(*row->previewURL());
    }
    if (files.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setUrls(files);
    return data;
}

QString PaletteListModel::accessibilityLabel(const Shell::Action& row)
{
    return row.requirement() ? row.title() + QStringLiteral(", ") + *row.requirement() : row.title();
}

const Shell::Action* PaletteListModel::action(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return nullptr;
    const int resultIndex = m_items.at(index.row()).resultIndex;
    if (resultIndex < 0 || resultIndex >= m_palette.results().size())
        return nullptr;
    return &m_palette.results().at(resultIndex);
}

QModelIndex PaletteListModel::indexOfResult(int resultIndex) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).resultIndex == resultIndex)
            return index(int(i));
    }
    return {};
}

} // namespace Features::Palette
