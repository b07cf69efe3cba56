#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace UI {

// A short history, oldest first, each sample a fraction 0...1: a line with a
// faint area under it, the newest sample on the right edge, `capacity`
// samples spanning the whole width. 26 tall.
class Sparkline : public QWidget {
public:
    Sparkline(const QList<double>& samples, const QColor& colour, int capacity, QWidget* parent = nullptr);

    void setSamples(const QList<double>& samples);
    // The samples' points at the present size.
    QList<QPointF> points() const;

    static constexpr int lineHeight = 26;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> m_samples;
    QColor m_colour;
    int m_capacity;
};

} // namespace UI
