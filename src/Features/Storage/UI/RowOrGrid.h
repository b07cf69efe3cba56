#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

namespace Features::Storage {

// Widgets side by side in one row while the width allows it, else in a grid
// of `columns` columns (one column stacks them), in the same order.
class RowOrGrid : public QWidget {
public:
    struct Arrangement {
        int rowWidth = 0; // the least width of the row; 0 asks for the items' own widths
        int columns = 1;
        int rowSpacing = 12; // between the items of the row
        int gridSpacing = 12; // between the grid's rows and columns
    };

    RowOrGrid(const QList<QWidget*>& items, Arrangement arrangement, QWidget* parent = nullptr);

    bool isRow() const { return m_isRow; }
    // The width the row needs.
    int rowWidth() const;

    // As narrow as the widest item, so a narrow page can fall back to the grid.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool asRow);

    QList<QWidget*> m_items;
    Arrangement m_arrangement;
    QGridLayout* m_grid;
    bool m_isRow = true;
};

} // namespace Features::Storage
