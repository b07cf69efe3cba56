#pragma once

#include <QColor>
#include <QWidget>

namespace UI {

// A share of 0...1 as a 6-tall capsule fill over a faint track, centred in
// a slot of the given height so that bar cards line up with sparkline cards.
// A negative or not-a-number share shows only the track; above 1, a full one.
class MonitorBar : public QWidget {
public:
    MonitorBar(double fraction, const QColor& tint, int slot, QWidget* parent = nullptr);

    // The fill's width for a track `trackWidth` wide.
    static double fillWidth(double fraction, double trackWidth);

    double fraction() const { return m_fraction; }
    QColor tint() const { return m_tint; }

    static constexpr int barHeight = 6;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    QColor m_tint;
};

} // namespace UI
