#pragma once

#include "UI/Kit/NonActivatingPanel.h"

#include <functional>

namespace Platform {
class OwnWindows;
}

namespace Features::RadialMenu {

// The ring's window: never activated, above the others, acting on a
// button's release. Without a compositor it is cut to the ring's disc.
class RadialPanel : public UI::NonActivatingPanel {
    Q_OBJECT
public:
    RadialPanel(Platform::OwnWindows& windows, bool seeThroughShows, double discRadius,
                std::function<void(QPoint rootPoint)> clicked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void cutToDisc();

    Platform::OwnWindows& m_windows;
    double m_discRadius;
    std::function<void(QPoint)> m_clicked;
};

} // namespace Features::RadialMenu
