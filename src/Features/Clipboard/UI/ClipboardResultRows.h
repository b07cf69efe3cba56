#pragma once

#include <QAbstractListModel>

namespace Features::Clipboard {

class ClipboardPanelModel;

// The panel model's results as rows of a list view; the row delegate reads
// each entry from the panel model itself.
class ClipboardResultRows : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ClipboardResultRows(const ClipboardPanelModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const ClipboardPanelModel& m_model;
};

} // namespace Features::Clipboard
