#pragma once

#include "Base/Result.h"

#include <QRect>
#include <QString>

namespace Platform {

// Records an area of the screen into a movie file until the person presses
// the Stop control. Blocks its caller (never the GUI thread) until the
// recording ends. The answer is the recorder's exit status; a failure says
// the recorder could not be run.
class ScreenRecorder {
public:
    virtual ~ScreenRecorder() = default;
    virtual Base::Result<int> record(const QRect& area, const QString& path) = 0;
};

} // namespace Platform
