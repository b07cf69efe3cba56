#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

class QMimeData;

namespace UI {

// A row of a section's list that the whole of takes clicks and drags: a
// click runs `clicked`, a drag offers what `dragData` makes (nothing
// droppable when it makes no data), a secondary click runs `menu`.
class DraggableRow : public QWidget {
public:
    struct Actions {
        std::function<void()> clicked = {};
        std::function<QMimeData*()> dragData = {};
        std::function<void(const QPoint& globalPosition)> menu = {};
    };

    explicit DraggableRow(Actions actions, QWidget* parent = nullptr);

    // What a drag of the row carries now; tests read it without a drag.
    QMimeData* makeDragData() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Actions m_actions;
    QPoint m_pressedAt;
    bool m_pressed = false;
};

} // namespace UI
