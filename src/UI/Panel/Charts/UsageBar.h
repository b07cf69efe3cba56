#pragma once

#include <QColor>
#include <QWidget>

namespace UI {

// A thin fill bar, 5 tall: a faint capsule track and, from the leading edge,
// a capsule of the caller's colour `value` (clamped to 0...1) of the width.
class UsageBar : public QWidget {
public:
    UsageBar(double value, const QColor& colour, QWidget* parent = nullptr);

    void setReading(double value, const QColor& colour);

    static constexpr int barHeight = 5;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    QColor m_colour;
};

} // namespace UI
