#include "Features/Storage/UI/FoundFileListModel.h"

namespace Features::Storage {

void FoundFileListModel::setFiles(const QList<Core::FoundFile>& files)
{
    if (files == m_files)
        return;
    beginResetModel();
    m_files = files;
    endResetModel();
}

int FoundFileListModel::rowOf(const QString& path) const
{
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (m_files[i].url.path() == path)
            return int(i);
    }
    return -1;
}

int FoundFileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_files.size());
}

QVariant FoundFileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_files[index.row()].url.fileName();
    if (role == Qt::ToolTipRole)
        return m_files[index.row()].url.path();
    return {};
}

} // namespace Features::Storage
