#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QList>
#include <QUuid>

namespace Features::NetworkInspector {

class InspectorPageModel;

// The exchanges the page's filter keeps, newest first, in seven columns.
// New exchanges are inserted at the top and trimmed ones removed at the
// bottom; a reply arriving changes its row in place. Only a new query, a
// cleared store or an opened capture resets the table.
class ExchangeTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { time, app, host, method, status, size, duration, columnCount_ };
    enum Role { idRole = Qt::UserRole + 1, pathRole, replayRole, toneRole };

    explicit ExchangeTableModel(InspectorPageModel& page, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QUuid idAt(int row) const;
    int rowOf(const QUuid& id) const;

private:
    void follow();

    InspectorPageModel& m_page;
    QList<QUuid> m_ids;
    // Made once: every cell of every repaint asks for its font.
    QFont m_cellFont;
    QFont m_smallStatusFont;
};

} // namespace Features::NetworkInspector
