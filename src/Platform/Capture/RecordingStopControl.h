#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QObject;

namespace Platform::Linux {

// The small window a recording shows: the time so far and Stop. It never
// takes focus and stays above every window on every desktop. GUI thread.
class RecordingStopControl {
public:
    static QString elapsedText(qint64 seconds);
    // Shows it just above `area` (global device pixels) on its screen, or
    // inside its top when there is no room; `stopPressed` runs on its button.
    // Gives the window, which deletes itself once closed.
    static QObject* show(const QRect& area, std::function<void()> stopPressed);
};

} // namespace Platform::Linux
