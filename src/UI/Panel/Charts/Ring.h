#pragma once

#include <QColor>
#include <QWidget>

namespace UI {

// A circular gauge: a faint full track, an arc of `value` (clamped to 0...1)
// from 12 o'clock clockwise in the caller's colour, a figure inside and a
// caption below.
class Ring : public QWidget {
public:
    Ring(double value, const QString& label, const QString& text, const QColor& colour, int diameter,
         QWidget* parent = nullptr);

    void setReading(double value, const QString& text, const QColor& colour);
    double value() const { return m_value; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont figureFont() const;
    QFont captionFont() const;

    double m_value;
    QString m_label;
    QString m_text;
    QColor m_colour;
    int m_diameter;
};

} // namespace UI
