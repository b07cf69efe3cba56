#include "Features/Processes/UI/ProcessTableModel.h"

#include "Features/Processes/Page/ProcessColumn.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>

namespace Features::Processes {

void ProcessTableModel::setRows(QList<ProcessTreeRow> rows, bool showsTree)
{
    // Same shape: only the cells change, so the selection and scroll stay.
    if (rows.size() == m_rows.size() && showsTree == m_showsTree) {
        m_rows = std::move(rows);
        if (!m_rows.isEmpty())
            emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ProcessColumns::count - 1));
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    m_showsTree = showsTree;
    endResetModel();
}

int ProcessTableModel::rowOf(qint32 pid) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].process.id == pid)
            return row;
    return -1;
}

int ProcessTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProcessTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ProcessColumns::count;
}

QVariant ProcessTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ProcessTreeRow& row = m_rows[index.row()];
    const auto column = ProcessColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return ProcessColumns::text(row.process, column);
    case Qt::DecorationRole:
        if (column != ProcessColumn::name)
            return {};
        if (m_showsTree && row.hasChildren)
            return QApplication::style()->standardIcon(row.isExpanded ? QStyle::SP_ArrowDown : QStyle::SP_ArrowRight);
        if (row.process.isSuspended)
            return QApplication::style()->standardIcon(QStyle::SP_MediaPause);
        return {};
    case Qt::ToolTipRole:
        return column == ProcessColumn::name && row.process.isSuspended ? QStringLiteral("Suspended") : QVariant();
    case Qt::TextAlignmentRole:
        return column == ProcessColumn::name ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                             : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        return column == ProcessColumn::name ? QVariant() : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    case Qt::ForegroundRole:
        return column == ProcessColumn::pid ? QApplication::palette().brush(QPalette::PlaceholderText) : QVariant();
    case Qt::UserRole:
        return row.depth;
    default:
        return {};
    }
}

QVariant ProcessTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return ProcessColumns::title(ProcessColumn(section));
}

} // namespace Features::Processes
