#pragma once

#include "Features/Network/NetworkDetails.h"
#include "Features/Network/NetworkProbeResult.h"
#include "Features/Network/WiFiNameAuthorization.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Network {

// What the network details card says: its label-and-value rows (a row whose
// value is absent or empty is left out), the note when the Wi-Fi name is
// withheld, and the texts of the last check.
class NetworkDetailsPresentation {
public:
    struct Fact {
        QString label;
        QString value;
        bool operator==(const Fact&) const = default;
    };
    struct LocationNote {
        QString message;
        QString button;
        bool operator==(const LocationNote&) const = default;
    };

    // Jitter above this is drawn in orange.
    static constexpr double highJitterSeconds = 0.03;

    // "Network" and "Signal".
    static QList<Fact> wifiFacts(const WiFiDetails& wifi);
    // "Local IP" and "Router".
    static QList<Fact> addressFacts(const NetworkDetails& details);
    // Behind "More details": noise, channel, link rate and security.
    static QList<Fact> wifiExtraFacts(const WiFiDetails& wifi);
    // Behind "More details": "Interface" and "DNS".
    static QList<Fact> connectionExtraFacts(const NetworkDetails& details);

    static QString signalQuality(int rssi);
    // Only when the name is absent, not merely empty.
    static std::optional<LocationNote> locationNote(const WiFiDetails& wifi, WiFiNameAuthorization::State state);

    static QString roundTripText(const NetworkProbeResult& result);
    static std::optional<QString> jitterText(const NetworkProbeResult& result);
    static bool isJitterHigh(double jitter) { return jitter > highJitterSeconds; }
    static QString addressText(const NetworkProbeResult& result);

    static QString disclosureText(bool showsMore);
};

} // namespace Features::Network
