#pragma once

#include "Platform/Network/Proxy/DesktopProxy.h"

namespace Platform::Linux {

// A desktop with no proxy settings of its own: nothing to read or change;
// only new shells that read Tessary's environment file follow the proxy.
class EnvironmentDesktopProxy : public DesktopProxy {
public:
    QString service() const override { return QStringLiteral("environment"); }
    std::optional<Reading> read() override { return Reading{}; }
    bool point(const QString&, quint16) override { return true; }
    bool put(const Reading&) override { return true; }
};

} // namespace Platform::Linux
