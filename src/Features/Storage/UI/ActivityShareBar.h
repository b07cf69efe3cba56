#pragma once

#include <QColor>
#include <QWidget>

namespace Features::Storage {

// A faint capsule with a part of a whole filled in a colour, never thinner
// than 4 when there is a part at all.
class ActivityShareBar : public QWidget {
public:
    ActivityShareBar(qint64 part, qint64 whole, const QColor& colour, QWidget* parent = nullptr);

    // The filled width; 0 for no part or no whole.
    static double fillWidth(qint64 part, qint64 whole, double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_part;
    qint64 m_whole;
    QColor m_colour;
};

} // namespace Features::Storage
