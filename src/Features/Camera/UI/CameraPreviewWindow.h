#pragma once

#include "Features/Camera/CameraPreviewShape.h"
#include "Features/Camera/CameraPreviewState.h"
#include "UI/Kit/NonActivatingPanel.h"

#include <QImage>

#include <functional>

class QToolButton;

namespace Platform {
class OwnWindows;
}

namespace Features::Camera {

// The floating preview: the camera's picture mirrored left to right and
// filling a circle or rounded rectangle, or a symbol and a sentence until it
// runs. Dragged anywhere it moves; dragged by its outline it grows or
// shrinks about its centre keeping its aspect; a close button shows while
// the pointer is over it; a right click asks for the menu. Never takes focus.
class CameraPreviewWindow : public UI::NonActivatingPanel {
    Q_OBJECT
public:
    explicit CameraPreviewWindow(Platform::OwnWindows& windows, QWidget* parent = nullptr);
    CameraPreviewWindow(Platform::OwnWindows& windows, bool seeThroughShows, QWidget* parent = nullptr);

    void setShape(CameraPreviewShape shape);
    CameraPreviewShape shape() const { return m_shape; }
    void showState(const CameraPreviewState& state);
    const CameraPreviewState& state() const { return m_state; }
    // A picture of the running camera; ignored unless it runs.
    void showFrame(const QImage& frame);
    const QImage& frame() const { return m_frame; }
    QToolButton& closeButton() const { return *m_close; }

    std::function<void()> onClose;
    std::function<void(QPoint globalPosition)> onMenu;

    // How far inside the outline a press resizes rather than moves.
    static constexpr int outlineBand = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void init();
    bool onOutline(QPoint point) const;

    CameraPreviewShape m_shape = CameraPreviewShape::circle;
    CameraPreviewState m_state;
    QImage m_frame;
    QToolButton* m_close;
    enum class Drag { none, move, resize } m_drag = Drag::none;
    QPoint m_pressOffset;
};

} // namespace Features::Camera
