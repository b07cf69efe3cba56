#pragma once

#include "Platform/Desktop/XfconfSettings.h"

#include <QDBusConnection>

namespace Platform::Linux {

// xfconf's daemon on the session bus (org.xfce.Xfconf), asked only where
// the session is Xfce's, so that no other desktop starts it by activation.
class BusXfconfSettings : public XfconfSettings {
public:
    // The session bus, asked while $XDG_CURRENT_DESKTOP names XFCE.
    BusXfconfSettings();
    BusXfconfSettings(QDBusConnection bus, bool xfceSession);

    std::optional<QVariant> read(const QString& channel, const QString& property) override;
    Base::Result<void> write(const QString& channel, const QString& property, const QVariant& value) override;

    // A GetProperty answer as a plain value: booleans, numbers and texts
    // only; none for anything else.
    static std::optional<QVariant> valueOf(const QVariant& answer);

private:
    QDBusConnection m_bus;
    bool m_xfceSession;
};

} // namespace Platform::Linux
