#pragma once

#include <QColor>
#include <QPixmap>

#include <functional>

class QEvent;
class QPainter;
class QWidget;

namespace UI {

// What a panel part draws, kept as a pixmap of the part's size and pixel
// ratio and then only copied: the panel's home page repaints every part each
// time it opens. Drawn afresh once forgotten, resized, or after a palette or
// font change. GUI thread.
class KeptDrawing {
public:
    void forget() { m_drawn = QPixmap(); }
    // Forgets the drawing when `event` changes how the part looks.
    void follow(const QEvent* event);
    // Copies the kept drawing onto `widget`, first drawing it with `draw`
    // when there is none of its size. An opaque `backdrop` is what the part
    // is known to lie on: the drawing is then made on it and copied whole,
    // which costs less than blending it onto the window.
    void paint(QWidget& widget, const std::function<void(QPainter&)>& draw, const QColor& backdrop = Qt::transparent);

private:
    QPixmap m_drawn;
    QColor m_backdrop;
};

} // namespace UI
