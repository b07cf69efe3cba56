#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

namespace UI {

// A history of fractions, oldest on the left edge and newest on the right,
// 34 tall: a line over a fading area; fewer than two values give only a faint
// baseline.
class MonitorSparkline : public QWidget {
public:
    MonitorSparkline(const QList<double>& values, const QColor& tint, QWidget* parent = nullptr);

    // One point per value, top-left origin: 1 and above one point below the
    // top, 0 (also negative or not a number) one point above the bottom.
    static QList<QPointF> points(const QList<double>& values, const QSizeF& size);

    const QList<double>& values() const { return m_values; }

    static constexpr int lineHeight = 34;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> m_values;
    QColor m_tint;
};

} // namespace UI
