#pragma once

#include <QRect>
#include <QWidget>

namespace Features::ScreenText {

// The dashed frame 3 points outside a scrolling capture's area: kept out of
// the window manager's hands, letting every click through, and cut to its
// ring so that nothing of it ever lies over the area being grabbed.
class ScrollingCaptureOutline : public QWidget {
    Q_OBJECT

public:
    ScrollingCaptureOutline();

    // `area` in points, y down.
    void showAround(const QRect& area);
    // The part of the screen it covers: a ring around the area.
    QRegion ring() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Features::ScreenText
