#pragma once

#include "Platform/Desktop/Accessibility/AccessibleSelectionReading.h"

#include <QtGlobal>

namespace Platform {

// The selected text of another application's focused element, asked of the
// application itself through the desktop's accessibility interface; it only
// reads. Blocking (each request waits a bounded time): call it off the GUI
// thread.
class AccessibleSelection {
public:
    virtual ~AccessibleSelection() = default;

    // At most `longest` characters of the selection are asked for.
    virtual AccessibleSelectionReading read(qint64 processId, int longest) = 0;
};

} // namespace Platform
