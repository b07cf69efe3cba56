#pragma once

#include <QString>
#include <QWidget>

namespace UI {

// A card's main figure: the value large and semibold, then, when there is
// one, its unit at half the size in the secondary colour, both on one
// baseline 4 apart.
class DiskFigure : public QWidget {
public:
    DiskFigure(const QString& value, const QString& unit, int size, QWidget* parent = nullptr);

    QString value() const { return m_value; }
    QString unit() const { return m_unit; }
    // From the top edge; a neighbour lines its own text up with it.
    int baseline() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont valueFont() const;
    QFont unitFont() const;

    QString m_value;
    QString m_unit;
    int m_size;
};

} // namespace UI
