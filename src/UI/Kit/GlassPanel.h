#pragma once

#include "UI/Kit/KeyablePanel.h"

class QScreen;

namespace UI {

// A keyable panel drawn as one rounded card of glass, moved by dragging its
// background: the clipboard panel's window and the hub's.
class GlassPanel : public KeyablePanel {
    Q_OBJECT
public:
    GlassPanel(Platform::OwnWindows& windows, Platform::HotKeyBackend* heldKeys, const QString& title, qreal cornerRadius,
               QSize size);

    // The screen under the pointer, else the primary one, else any; none
    // without screens.
    static QScreen* screenUnderPointer();
    // Puts the panel on that screen, its top-left corner at what `place`
    // gives for the screen's available area.
    void placeOnScreenUnderPointer(const std::function<QPoint(const QRect& available)>& place);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    qreal m_radius;
};

} // namespace UI
