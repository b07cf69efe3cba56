#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

// What the X server shows where no compositing manager runs, for tests in
// the display's own process (DisplayProcess).
namespace ShownOnScreen {

// Paints the root window, the desktop behind every window, in `colour`.
void fillDesktop(QRgb colour);
// The screen's pixels in `area`, as RGB32.
QImage grab(const QRect& area);

} // namespace ShownOnScreen
