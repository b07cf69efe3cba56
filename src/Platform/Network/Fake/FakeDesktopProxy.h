#pragma once

#include "Platform/Network/Proxy/DesktopProxy.h"

#include <QStringList>

namespace Platform::Fake {

// Proxy settings a test sets; every change is logged, and a change can be made to fail.
class FakeDesktopProxy : public DesktopProxy {
public:
    QString name = QStringLiteral("GNOME");
    Reading settings;
    bool readable = true;
    bool refusing = false;
    QStringList changes;

    QString service() const override { return name; }
    std::optional<Reading> read() override
    {
        changes.append(QStringLiteral("read"));
        return readable ? std::optional(settings) : std::nullopt;
    }
    bool point(const QString& server, quint16 port) override
    {
        changes.append(QStringLiteral("point %1:%2").arg(server).arg(port));
        if (refusing)
            return false;
        settings.web = settings.secure = Kind{true, server, port, false};
        settings.desktop = QStringLiteral("manual");
        return true;
    }
    bool put(const Reading& reading) override
    {
        changes.append(QStringLiteral("put"));
        if (refusing)
            return false;
        settings = reading;
        return true;
    }
};

} // namespace Platform::Fake
