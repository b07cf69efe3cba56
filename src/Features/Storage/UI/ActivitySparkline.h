#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

namespace Features::Storage {

// The weekly totals as a green line over a faint area, left to right.
class ActivitySparkline : public QWidget {
public:
    explicit ActivitySparkline(QList<qint64> values, QWidget* parent = nullptr);

    static QList<QPointF> points(const QList<qint64>& values, double width, double height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<qint64> m_values;
};

} // namespace Features::Storage
