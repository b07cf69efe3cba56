#include "Features/Network/NetworkDetailsPresentation.h"

#include "Base/Text/FixedDecimals.h"

namespace Features::Network {

namespace {

using Fact = NetworkDetailsPresentation::Fact;

void appendFact(QList<Fact>& facts, const QString& label, const std::optional<QString>& value)
{
    if (value && !value->isEmpty())
        facts.append({label, *value});
}

QString wholeNumber(double value)
{
    return Base::FixedDecimals::text(value, 0);
}

} // namespace

QString NetworkDetailsPresentation::signalQuality(int rssi)
{
    if (rssi >= -60)
        return QStringLiteral("Excellent");
    if (rssi >= -70)
        return QStringLiteral("Good");
    if (rssi >= -80)
        return QStringLiteral("Fair");
    return QStringLiteral("Poor");
}

QList<Fact> NetworkDetailsPresentation::wifiFacts(const WiFiDetails& wifi)
{
    QList<Fact> facts;
    appendFact(facts, QStringLiteral("Network"), wifi.name);
    facts.append({QStringLiteral("Signal"), signalQuality(wifi.rssi) + QStringLiteral("  ") + QString::number(wifi.rssi)
                                                + QStringLiteral(" dBm")});
    return facts;
}

QList<Fact> NetworkDetailsPresentation::addressFacts(const NetworkDetails& details)
{
    QList<Fact> facts;
    appendFact(facts, QStringLiteral("Local IP"), details.localIP);
    appendFact(facts, QStringLiteral("Router"), details.gateway);
    return facts;
}

QList<Fact> NetworkDetailsPresentation::wifiExtraFacts(const WiFiDetails& wifi)
{
    QList<Fact> facts;
    facts.append({QStringLiteral("Noise"), QString::number(wifi.noise) + QStringLiteral(" dBm, ")
                                               + QString::number(wifi.rssi - wifi.noise) + QStringLiteral(" dB margin")});
    if (wifi.channel) {
        QStringList parts{QString::number(*wifi.channel)};
        for (const std::optional<QString>& part : {wifi.band, wifi.channelWidth}) {
            if (part)
                parts.append(*part);
        }
        facts.append({QStringLiteral("Channel"), parts.join(QStringLiteral("  ·  "))});
    }
    facts.append({QStringLiteral("Link rate"), wholeNumber(wifi.transmitRateMbps) + QStringLiteral(" Mbps")});
    appendFact(facts, QStringLiteral("Security"), wifi.security);
    return facts;
}

QList<Fact> NetworkDetailsPresentation::connectionExtraFacts(const NetworkDetails& details)
{
    QList<Fact> facts;
    appendFact(facts, QStringLiteral("Interface"), details.interface);
    appendFact(facts, QStringLiteral("DNS"), details.dnsServers.join(QStringLiteral(", ")));
    return facts;
}

std::optional<NetworkDetailsPresentation::LocationNote>
NetworkDetailsPresentation::locationNote(const WiFiDetails& wifi, WiFiNameAuthorization::State state)
{
    if (wifi.name)
        return std::nullopt;
    const QString openSettings = QStringLiteral("Open the desktop's Settings…");
    switch (state) {
    case WiFiNameAuthorization::State::notAsked:
        return LocationNote{QStringLiteral("The network's name is given only to an app with location access."),
                            QStringLiteral("Allow")};
    case WiFiNameAuthorization::State::refused:
        return LocationNote{QStringLiteral("Location access is off, so Tessary is not given the network's name."),
                            openSettings};
    case WiFiNameAuthorization::State::allowed: break;
    }
    // Allowed and still nameless: nothing in the desktop's settings gives it.
    return std::nullopt;
}

QString NetworkDetailsPresentation::roundTripText(const NetworkProbeResult& result)
{
    if (!result.latency)
        return QStringLiteral("No answer");
    return wholeNumber(*result.latency * 1000) + QStringLiteral(" ms round trip");
}

std::optional<QString> NetworkDetailsPresentation::jitterText(const NetworkProbeResult& result)
{
    if (!result.jitter)
        return std::nullopt;
    return QStringLiteral("± ") + wholeNumber(*result.jitter * 1000) + QStringLiteral(" ms");
}

QString NetworkDetailsPresentation::addressText(const NetworkProbeResult& result)
{
    if (!result.publicIP)
        return QStringLiteral("Public IP unknown");
    return QStringLiteral("Public IP ") + *result.publicIP;
}

QString NetworkDetailsPresentation::disclosureText(bool showsMore)
{
    return showsMore ? QStringLiteral("Fewer details") : QStringLiteral("More details");
}

} // namespace Features::Network
