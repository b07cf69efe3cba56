#include "Features/Clipboard/UI/ClipboardResultRows.h"

#include "Features/Clipboard/ClipboardPanelModel.h"

namespace Features::Clipboard {

ClipboardResultRows::ClipboardResultRows(const ClipboardPanelModel& model, QObject* parent)
    : QAbstractListModel(parent)
    , m_model(model)
{
    connect(&model, &ClipboardPanelModel::resultsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int ClipboardResultRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_model.results().size());
}

QVariant ClipboardResultRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_model.results().size())
        return {};
    // The accessible name of the row.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_model.results().at(index.row()).preview();
    return {};
}

} // namespace Features::Clipboard
