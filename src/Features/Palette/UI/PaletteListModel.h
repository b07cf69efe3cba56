#pragma once

#include <QAbstractListModel>

namespace Shell {
class Action;
}

namespace Features::Palette {

class CommandPaletteModel;

// The palette's sections as one list for the view: each section's header
// (a title, or a small gap for an untitled section), then its rows.
class PaletteListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { isHeaderRole = Qt::UserRole + 1, resultIndexRole };

    explicit PaletteListModel(CommandPaletteModel& palette, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A row that stands for a file can be dragged out as that file.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    // What assistive technologies read for a row: its title, then ", " and
    // the reason it cannot run, when there is one.
    static QString accessibilityLabel(const Shell::Action& row);

    // The palette row at this list index; none for a header.
    const Shell::Action* action(const QModelIndex& index) const;
    // The list index of the result at this position of the palette's results.
    QModelIndex indexOfResult(int resultIndex) const;
    CommandPaletteModel& palette() const { return m_palette; }

private:
    struct Item {
        QString header;
        int resultIndex = -1; // -1 for a header
    };
    void rebuild();

    CommandPaletteModel& m_palette;
    QList<Item> m_items;
};

} // namespace Features::Palette
