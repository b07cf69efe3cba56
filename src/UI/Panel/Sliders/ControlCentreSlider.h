#pragma once

#include <QPixmap>
#include <QWidget>

namespace UI {

// A tall capsule slider over 0...1: a faint track, a white fill from the
// leading edge that is a circle of the slider's height at 0, and the symbol at
// the leading end. A press sets the value where it lands and a drag follows
// the pointer.
class ControlCentreSlider : public QWidget {
    Q_OBJECT

public:
    ControlCentreSlider(const QString& symbol, const QString& label, int height, QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Kept as given; drawing clamps it. Does not emit valueEdited.
    void setValue(double value);
    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    QString label() const { return m_label; }

    QSize sizeHint() const override;

    // Sets the value as the person does, through the slider or its
    // accessible form.
    void edit(double value);

signals:
    // The person moved the slider; always within 0...1.
    void valueEdited(double value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void editAt(qreal x);
    const QPixmap& symbolPixmap();

    double m_value = 0;
    QString m_symbol;
    QString m_label;
    int m_height;
    bool m_dragging = false;
    // The symbol as last drawn, at this pixel ratio; 0 after it changes.
    QPixmap m_symbolPixmap;
    qreal m_symbolRatio = 0;
};

} // namespace UI
