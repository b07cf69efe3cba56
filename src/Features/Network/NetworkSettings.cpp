#include "Features/Network/NetworkSettings.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/ServiceDemand/ServiceDemand.h"

#include <cmath>

namespace Features::Network {

const QString NetworkSettings::pollIntervalKey = QStringLiteral("network.pollInterval");
const QString NetworkSettings::probeAddressKey = QStringLiteral("network.probeAddress");
const QString NetworkSettings::speedTestServerKey = QStringLiteral("speedTest.server");

namespace {

const QString defaultProbeAddress = QStringLiteral("1.1.1.1");
const QString defaultSpeedTestOrigin = QStringLiteral("https://speed.cloudflare.com");

} // namespace

NetworkSettings::NetworkSettings(Core::Defaults& defaults) : m_defaults(defaults) {}

double NetworkSettings::pollInterval() const
{
    const auto stored = m_defaults.store().object(pollIntervalKey);
    const std::optional<double> seconds = stored ? stored->toReal() : std::nullopt;
    return Shell::ServiceDemand::startInterval(Shell::BackgroundService::networkMonitor,
                                               seconds && !std::isnan(*seconds) ? seconds : std::nullopt)
        .value_or(1.0);
}

QString NetworkSettings::probeAddress() const
{
    const QString stored = m_defaults.store().string(probeAddressKey).value_or(QString()).trimmed();
    QUrl check;
    check.setHost(stored, QUrl::StrictMode);
    return stored.isEmpty() || !check.isValid() || check.host().isEmpty() ? defaultProbeAddress : stored;
}

QUrl NetworkSettings::speedTestOrigin() const
{
    const QUrl stored(m_defaults.store().string(speedTestServerKey).value_or(QString()).trimmed(), QUrl::StrictMode);
    if (!stored.isValid() || stored.host().isEmpty() || (stored.scheme() != u"https" && stored.scheme() != u"http"))
        return QUrl(defaultSpeedTestOrigin);
    QUrl origin;
    origin.setScheme(stored.scheme());
    origin.setHost(stored.host());
    origin.setPort(stored.port());
    return origin;
}

} // namespace Features::Network
