#pragma once

#include "UI/Kit/NonActivatingPanel.h"

namespace Platform {
class OwnWindows;
}

namespace Features::NotchHub {

// The pill's window: never focused, override-redirect, on every desktop,
// clear around the pill where a compositing manager runs and otherwise cut
// to the pill's shape (square top corners, rounded bottom ones).
class NotchHubPanel : public UI::NonActivatingPanel {
    Q_OBJECT
public:
    NotchHubPanel(Platform::OwnWindows& windows, bool seeThroughShows);

    // The rounding of the pill's bottom corners, which the cut follows.
    void setPillRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cutToPill();

    Platform::OwnWindows& m_windows;
    qreal m_pillRadius = 8;
};

} // namespace Features::NotchHub
