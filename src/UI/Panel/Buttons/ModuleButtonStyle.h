#pragma once

#include <QGraphicsEffect>
#include <QImage>

namespace UI {

// The pressed look of a home-grid button: its label darkened by 0.06 and
// scaled to 0.98 about its centre while pressed, unchanged otherwise.
class ModuleButtonStyle : public QGraphicsEffect {
public:
    explicit ModuleButtonStyle(QObject* parent = nullptr);

    void setPressed(bool pressed);
    bool isPressed() const { return m_pressed; }

    static constexpr qreal pressedScale = 0.98;
    static constexpr qreal pressedDarkening = 0.06;

    // `image` with `amount` (0...1) taken off every colour channel.
    static QImage darkened(const QImage& image, qreal amount);

protected:
    void draw(QPainter* painter) override;

private:
    bool m_pressed = false;
};

} // namespace UI
