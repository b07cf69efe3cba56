#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace UI {

// A thin bar split into coloured parts, left to right, each value / total of
// the width, on a faint rest; the ends fully rounded.
class StackedBar : public QWidget {
public:
    struct Segment {
        // Both the segment's identity and its name in the legend.
        QString id;
        double value = 0;
        QColor colour;

        bool operator==(const Segment&) const = default;
    };

    StackedBar(const QList<Segment>& segments, double total, int height, QWidget* parent = nullptr);

    void setSegments(const QList<Segment>& segments, double total);
    // Each segment's rectangle at the bar's present size.
    QList<QRectF> segmentRects() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Segment> m_segments;
    double m_total;
};

} // namespace UI
