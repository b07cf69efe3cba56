#pragma once

#include "Platform/Desktop/Accessibility/AccessibilityBus.h"
#include "Platform/Desktop/ApplicationMenus.h"

#include <QList>
#include <QString>

#include <array>
#include <chrono>

namespace Platform::Linux {

// Other applications' menus through AT-SPI2 on the accessibility bus, whose
// address the session bus's org.a11y.Bus gives. Only applications that
// expose their menu bar there (toolkit accessibility on) have one; every
// request waits at most the messaging timeout.
class LinuxApplicationMenus : public ApplicationMenus {
public:
    explicit LinuxApplicationMenus(std::chrono::milliseconds messagingTimeout = std::chrono::seconds(1));
    // An accessibility bus at a known address, as tests start one.
    LinuxApplicationMenus(QString busAddress, std::chrono::milliseconds messagingTimeout);

    std::optional<MenuElements> menuBar(qint64 processId) override;

    // Which of a menu item's actions (name, description, key binding) performs
    // it: "click" in GTK, "press" in Qt; else the first.
    static int pressActionIndex(const QList<std::array<QString, 3>>& actions);

private:
    std::chrono::milliseconds m_timeout;
    AccessibilityBus m_bus;
};

} // namespace Platform::Linux
