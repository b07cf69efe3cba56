#pragma once

#include <QColor>
#include <QWidget>

namespace Features::AIUsage {

// A rounded bar filled to a share of its length, drawn by hand: the plan
// rows' progress and the week chart's day columns.
class AIUsageBar : public QWidget {
public:
    enum class Direction { horizontal, vertical };

    AIUsageBar(Direction direction, double fraction, const QColor& fill, QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }
    const QColor& fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Direction m_direction;
    double m_fraction; // 0 to 1
    QColor m_fill;
};

} // namespace Features::AIUsage
