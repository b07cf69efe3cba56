#pragma once

#include "Platform/Network/Proxy/DesktopProxy.h"

namespace Platform {
class DesktopSettings;
}

namespace Platform::Linux {

// GNOME's proxy settings (org.gnome.system.proxy) through GSettings: the
// mode, and the http and https hosts and ports. A kind is on when the mode
// is manual and its host is set.
class GnomeDesktopProxy : public DesktopProxy {
public:
    // `settings` is used on the caller's thread only.
    explicit GnomeDesktopProxy(DesktopSettings& settings);

    static const QString schema;

    QString service() const override { return QStringLiteral("GNOME"); }
    std::optional<Reading> read() override;
    bool point(const QString& server, quint16 port) override;
    bool put(const Reading& reading) override;

private:
    bool writeKind(const QString& kindSchema, const Kind& kind);

    DesktopSettings& m_settings;
};

} // namespace Platform::Linux
