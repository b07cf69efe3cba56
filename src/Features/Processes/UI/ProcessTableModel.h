#pragma once

#include "Features/Processes/ProcessTreeRow.h"

#include <QAbstractTableModel>

namespace Features::Processes {

// The Processes page's rows as a table: one column per `ProcessColumn`, the
// name indented by its depth in the tree.
class ProcessTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<ProcessTreeRow> rows, bool showsTree);
    const QList<ProcessTreeRow>& rows() const { return m_rows; }
    // The row of that process, or -1.
    int rowOf(qint32 pid) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Points of indentation per level, and the disclosure's width.
    static constexpr int indentPerLevel = 13;
    static constexpr int disclosureWidth = 11;

private:
    QList<ProcessTreeRow> m_rows;
    bool m_showsTree = false;
};

} // namespace Features::Processes
