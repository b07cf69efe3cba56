#include "Platform/Network/Proxy/KdeDesktopProxy.h"

#include "Base/Process/Subprocess.h"

namespace Platform::Linux {

namespace {

constexpr double kdeToolTimeout = 10;
const QString kdeManualType = QStringLiteral("1");

QStringList kioslavercKey(const QString& key)
{
    return {QStringLiteral("--file"), QStringLiteral("kioslaverc"), QStringLiteral("--group"),
            QStringLiteral("Proxy Settings"), QStringLiteral("--key"), key};
}

// Without a port the text goes back as it was read: in the environment
// mode it names a variable ("http_proxy"), not a server.
QString kdeAddress(const DesktopProxy::Kind& kind)
{
    if (kind.server.isEmpty() || kind.port == 0)
        return kind.server;
    return QStringLiteral("http://%1 %2").arg(kind.server).arg(kind.port);
}

} // namespace

KdeDesktopProxy::KdeDesktopProxy(Tools tools) : m_tools(std::move(tools)) {}

std::pair<QString, quint16> KdeDesktopProxy::parseAddress(const QString& text)
{
    QString address = text.trimmed();
    if (const qsizetype scheme = address.indexOf(QLatin1StringView("://")); scheme >= 0)
        address = address.mid(scheme + 3);
    QString server = address, port;
    if (const qsizetype space = address.lastIndexOf(u' '); space >= 0) {
        server = address.left(space).trimmed();
        port = address.mid(space + 1);
    } else if (address.startsWith(u'[')) {
        const qsizetype close = address.indexOf(u']');
        server = close < 0 ? address : address.mid(1, close - 1);
        if (close >= 0 && address.mid(close + 1).startsWith(u':'))
            port = address.mid(close + 2);
    } else if (address.count(u':') == 1) {
        server = address.section(u':', 0, 0);
        port = address.section(u':', 1);
    }
    if (server.endsWith(u'/'))
        server.chop(1);
    bool ok = false;
    const uint number = port.toUInt(&ok);
    return {server, quint16(ok && number <= 65535 ? number : 0)};
}

std::optional<QString> KdeDesktopProxy::readKey(const QString& key) const
{
    const auto output = Base::Subprocess::run(m_tools.read, kioslavercKey(key), kdeToolTimeout);
    if (!output || output->status != 0)
        return std::nullopt;
    return output->standardOut.trimmed();
}

bool KdeDesktopProxy::writeKey(const QString& key, const QString& value) const
{
    const auto output = Base::Subprocess::run(m_tools.write, kioslavercKey(key) << value, kdeToolTimeout);
    return output && output->status == 0;
}

// Running programs read the file again; one that misses it reads it at its next start.
void KdeDesktopProxy::announce() const
{
    Base::Subprocess::run(m_tools.signal,
                          {QStringLiteral("--session"), QStringLiteral("--type=signal"), QStringLiteral("/KIO/Scheduler"),
                           QStringLiteral("org.kde.KIO.Scheduler.reparseSlaveConfiguration"), QStringLiteral("string:")},
                          kdeToolTimeout);
}

std::optional<DesktopProxy::Reading> KdeDesktopProxy::read()
{
    const std::optional<QString> type = readKey(QStringLiteral("ProxyType"));
    const std::optional<QString> web = readKey(QStringLiteral("httpProxy"));
    const std::optional<QString> secure = readKey(QStringLiteral("httpsProxy"));
    if (!type || !web || !secure)
        return std::nullopt;
    const bool manual = *type == kdeManualType;
    const auto kind = [manual](const QString& text) {
        const auto [server, port] = parseAddress(text);
        return Kind{manual && !server.isEmpty(), server, port, false};
    };
    return Reading{kind(*web), kind(*secure), type->isEmpty() ? QStringLiteral("0") : *type};
}

bool KdeDesktopProxy::point(const QString& server, quint16 port)
{
    const Kind here{true, server, port, false};
    const bool web = writeKey(QStringLiteral("httpProxy"), kdeAddress(here));
    const bool secure = writeKey(QStringLiteral("httpsProxy"), kdeAddress(here));
    const bool type = writeKey(QStringLiteral("ProxyType"), kdeManualType);
    announce();
    return web && secure && type;
}

bool KdeDesktopProxy::put(const Reading& reading)
{
    const bool web = writeKey(QStringLiteral("httpProxy"), kdeAddress(reading.web));
    const bool secure = writeKey(QStringLiteral("httpsProxy"), kdeAddress(reading.secure));
    QString type = reading.desktop;
    if (type.isEmpty())
        type = reading.web.enabled || reading.secure.enabled ? kdeManualType : QStringLiteral("0");
    const bool switched = writeKey(QStringLiteral("ProxyType"), type);
    announce();
    return web && secure && switched;
}

} // namespace Platform::Linux
