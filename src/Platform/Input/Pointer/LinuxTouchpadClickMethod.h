#pragma once

#include "Platform/Input/Pointer/TouchpadClickMethod.h"

#include <QByteArray>

#include <memory>

struct xcb_connection_t;

namespace Platform {
class DesktopSettings;
}

namespace Platform::Linux {

// libinput's click method. GNOME keeps it for every touchpad in its own
// setting (and puts back any change made beside it), so there the one place
// is "desktop"; elsewhere each touchpad whose driver offers finger counting
// is a place, set through its X device property.
class LinuxTouchpadClickMethod : public TouchpadClickMethod {
public:
    LinuxTouchpadClickMethod();
    // `desktop` as XDG_CURRENT_DESKTOP gives it.
    LinuxTouchpadClickMethod(DesktopSettings& settings, const QByteArray& desktop, const QByteArray& displayName);
    ~LinuxTouchpadClickMethod() override;

    static inline const QString desktopPlace = QStringLiteral("desktop");

    bool isAvailable() const override;
    std::vector<QString> places() const override;
    std::optional<Method> method(const QString& place) const override;
    bool setMethod(const QString& place, Method method) override;

private:
    struct Touchpad;
    bool desktopKeepsIt() const;
    std::vector<Touchpad> touchpads() const;

    std::unique_ptr<DesktopSettings> m_ownSettings;
    DesktopSettings& m_settings;
    bool m_gnome = false;
    xcb_connection_t* m_connection = nullptr;
};

} // namespace Platform::Linux
