#pragma once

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
    // when there is none of its size.
    void paint(QWidget& widget, const std::function<void(QPainter&)>& draw);

private:
    QPixmap m_drawn;
};

} // namespace UI
