#include "Platform/Network/Proxy/GnomeDesktopProxy.h"

#include "Platform/Desktop/DesktopSettings.h"

namespace Platform::Linux {

namespace {

const QString gnomeHttpSchema = QStringLiteral("org.gnome.system.proxy.http");
const QString gnomeHttpsSchema = QStringLiteral("org.gnome.system.proxy.https");
const QString gnomeManual = QStringLiteral("manual");

} // namespace

const QString GnomeDesktopProxy::schema = QStringLiteral("org.gnome.system.proxy");

GnomeDesktopProxy::GnomeDesktopProxy(DesktopSettings& settings) : m_settings(settings) {}

std::optional<DesktopProxy::Reading> GnomeDesktopProxy::read()
{
    const std::optional<QVariant> mode = m_settings.read(schema, QStringLiteral("mode"));
    const std::optional<QVariant> httpHost = m_settings.read(gnomeHttpSchema, QStringLiteral("host"));
    const std::optional<QVariant> httpPort = m_settings.read(gnomeHttpSchema, QStringLiteral("port"));
    const std::optional<QVariant> password = m_settings.read(gnomeHttpSchema, QStringLiteral("use-authentication"));
    const std::optional<QVariant> httpsHost = m_settings.read(gnomeHttpsSchema, QStringLiteral("host"));
    const std::optional<QVariant> httpsPort = m_settings.read(gnomeHttpsSchema, QStringLiteral("port"));
    if (!mode || !httpHost || !httpPort || !password || !httpsHost || !httpsPort)
        return std::nullopt;
    const bool manual = mode->toString() == gnomeManual;
    const auto kind = [manual](const QVariant& host, const QVariant& port, bool authenticated) {
        const int number = port.toInt();
        return Kind{manual && !host.toString().isEmpty(), host.toString(),
                    quint16(number >= 0 && number <= 65535 ? number : 0), authenticated};
    };
    return Reading{kind(*httpHost, *httpPort, password->toBool()), kind(*httpsHost, *httpsPort, false),
                   mode->toString()};
}

bool GnomeDesktopProxy::writeKind(const QString& kindSchema, const Kind& kind)
{
    const bool host = bool(m_settings.write(kindSchema, QStringLiteral("host"), kind.server));
    const bool port = bool(m_settings.write(kindSchema, QStringLiteral("port"), int(kind.port)));
    return host && port;
}

bool GnomeDesktopProxy::point(const QString& server, quint16 port)
{
    const Kind here{true, server, port, false};
    const bool web = writeKind(gnomeHttpSchema, here);
    const bool secure = writeKind(gnomeHttpsSchema, here);
    const bool mode = bool(m_settings.write(schema, QStringLiteral("mode"), gnomeManual));
    return web && secure && mode;
}

bool GnomeDesktopProxy::put(const Reading& reading)
{
    const bool web = writeKind(gnomeHttpSchema, reading.web);
    const bool secure = writeKind(gnomeHttpsSchema, reading.secure);
    QString mode = reading.desktop;
    if (mode.isEmpty())
        mode = reading.web.enabled || reading.secure.enabled ? gnomeManual : QStringLiteral("none");
    const bool switched = bool(m_settings.write(schema, QStringLiteral("mode"), mode));
    return web && secure && switched;
}

} // namespace Platform::Linux
