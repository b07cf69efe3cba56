#pragma once

#include "UI/Kit/NonActivatingPanel.h"

class QImage;

namespace Platform {
class OwnWindows;
}

namespace Features::WaterReminder {

// The figure's window: floating on every desktop, never focused, free to
// stand beyond the screen's edge, clear where nothing is drawn. Without a
// compositing manager it is cut to what each frame draws.
class WaterReminderPanel : public UI::NonActivatingPanel {
    Q_OBJECT
public:
    WaterReminderPanel(Platform::OwnWindows& windows, bool seeThroughShows);

    // Cuts the window to the frame's drawn pixels (where it cannot be clear).
    void cutTo(const QImage& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Platform::OwnWindows& m_windows;
};

} // namespace Features::WaterReminder
