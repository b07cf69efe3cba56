#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace Features::Compress {

// A labelled byte size above a thin bar of its share of the width.
class SizeBar : public QWidget {
public:
    static constexpr int barHeight = 6;
    static constexpr int shortestFill = 3;

    SizeBar(const QString& label, const QColor& tint, QWidget* parent = nullptr);

    void setValue(qint64 bytes, double fraction);
    QString sizeText() const;
    double fraction() const { return m_fraction; }
    // The fill's width in a track of `available`: clamped, a NaN counts as 0,
    // never narrower than the stub.
    static double fillWidth(double available, double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_size;
    QColor m_tint;
    double m_fraction = 0;
};

} // namespace Features::Compress
