#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace Features::Storage {

// A ring split into coloured arcs, one per slice, from the top and clockwise;
// what no slice covers shows as the faint background ring.
class DiskDonut : public QWidget {
public:
    struct Slice {
        QString id;
        qint64 bytes = 0;
        QColor colour;
        bool operator==(const Slice&) const = default;
    };
    struct Arc {
        Slice slice;
        double start = 0; // fractions of the circle
        double end = 0;
        bool operator==(const Arc&) const = default;
    };

    // The least share a drawn slice gets, and the gap after each arc.
    static constexpr double minimumShare = 0.006;
    static constexpr double gap = 0.003;

    DiskDonut(QList<Slice> slices, qint64 whole, qreal lineWidth, QWidget* parent = nullptr);

    void setSlices(QList<Slice> slices, qint64 whole);
    const QList<Slice>& slices() const { return m_slices; }
    qint64 whole() const { return m_whole; }

    // Empty when `whole` is 0 or less; stops at the first slice that fills the circle.
    static QList<Arc> arcs(const QList<Slice>& slices, qint64 whole);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Slice> m_slices;
    qint64 m_whole;
    qreal m_lineWidth;
};

} // namespace Features::Storage
