#pragma once

#include "Platform/Desktop/Accessibility/AccessibilityBus.h"
#include "Platform/Desktop/Accessibility/AccessibleSelection.h"

#include <QString>

#include <chrono>

namespace Platform::Linux {

// The focused element's selection over AT-SPI2: the element that holds the
// focus in the application (found through its Collection interface, else
// by a bounded walk from its active window), then its Text interface's
// first selection. A password text is refused without asking its text.
class AtspiAccessibleSelection : public AccessibleSelection {
public:
    explicit AtspiAccessibleSelection(std::chrono::milliseconds messagingTimeout = std::chrono::milliseconds(500));
    // An accessibility bus at a known address, as tests start one.
    AtspiAccessibleSelection(QString busAddress, std::chrono::milliseconds messagingTimeout);

    AccessibleSelectionReading read(qint64 processId, int longest) override;

private:
    std::chrono::milliseconds m_timeout;
    AccessibilityBus m_bus;
};

} // namespace Platform::Linux
