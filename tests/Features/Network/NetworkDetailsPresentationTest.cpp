#include "Features/Network/NetworkDetailsPresentation.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Features::Network;
using Fact = NetworkDetailsPresentation::Fact;
using Note = NetworkDetailsPresentation::LocationNote;
using State = WiFiNameAuthorization::State;

TEST(NetworkDetailsPresentation, NamesTheSignalByItsStrength)
{
    const QList<std::pair<int, const char*>> cases{{-40, "Excellent"}, {-60, "Excellent"}, {-61, "Good"}, {-70, "Good"},
                                                   {-71, "Fair"},      {-80, "Fair"},      {-81, "Poor"}, {-95, "Poor"}};
    for (const auto& [rssi, word] : cases)
        EXPECT_EQ(NetworkDetailsPresentation::signalQuality(rssi), QString::fromUtf8(word)) << rssi;
    WiFiDetails wifi;
    wifi.name = QStringLiteral("Harbour");
    wifi.rssi = -65;
    EXPECT_EQ(NetworkDetailsPresentation::wifiFacts(wifi),
              (QList<Fact>{{"Network", "Harbour"}, {"Signal", "Good  -65 dBm"}}));
}

TEST(NetworkDetailsPresentation, LeavesOutEveryFactWithoutAValue)
{
    WiFiDetails wifi;
    wifi.name = QString();
    wifi.rssi = -60;
    wifi.noise = -95;
    EXPECT_EQ(NetworkDetailsPresentation::wifiFacts(wifi), (QList<Fact>{{"Signal", "Excellent  -60 dBm"}}));
    // The link rate and the noise always show; the channel and security only when known.
    EXPECT_EQ(NetworkDetailsPresentation::wifiExtraFacts(wifi),
              (QList<Fact>{{"Noise", "-95 dBm, 35 dB margin"}, {"Link rate", "0 Mbps"}}));

    NetworkDetails details;
    details.localIP = QString();
    EXPECT_TRUE(NetworkDetailsPresentation::addressFacts(details).isEmpty());
    EXPECT_TRUE(NetworkDetailsPresentation::connectionExtraFacts(details).isEmpty());
    details = {QStringLiteral("wlp2s0"), QStringLiteral("192.168.1.20"), QStringLiteral("192.168.1.1"),
               {QStringLiteral("1.1.1.1"), QStringLiteral("9.9.9.9")}, std::nullopt};
    EXPECT_EQ(NetworkDetailsPresentation::addressFacts(details),
              (QList<Fact>{{"Local IP", "192.168.1.20"}, {"Router", "192.168.1.1"}}));
    EXPECT_EQ(NetworkDetailsPresentation::connectionExtraFacts(details),
              (QList<Fact>{{"Interface", "wlp2s0"}, {"DNS", "1.1.1.1, 9.9.9.9"}}));
}

TEST(NetworkDetailsPresentation, JoinsTheChannelWithWhatIsKnownOfIt)
{
    WiFiDetails wifi;
    wifi.channel = 149;
    wifi.transmitRateMbps = 866.7;
    wifi.security = QStringLiteral("WPA3");
    EXPECT_EQ(NetworkDetailsPresentation::wifiExtraFacts(wifi).at(1), (Fact{"Channel", "149"}));
    wifi.band = QStringLiteral("5 GHz");
    wifi.channelWidth = QStringLiteral("Unknown");
    const QList<Fact> facts = NetworkDetailsPresentation::wifiExtraFacts(wifi);
    EXPECT_EQ(facts.at(1), (Fact{"Channel", "149  ·  5 GHz  ·  Unknown"}));
    EXPECT_EQ(facts.at(2), (Fact{"Link rate", "867 Mbps"}));
    EXPECT_EQ(facts.at(3), (Fact{"Security", "WPA3"}));
}

TEST(NetworkDetailsPresentation, OffersTheLocationNoteOnlyWhenTheNameIsWithheld)
{
    WiFiDetails wifi;
    wifi.name = QString();
    EXPECT_EQ(NetworkDetailsPresentation::locationNote(wifi, State::notAsked), std::nullopt);
    wifi.name.reset();
    const Note asked = *NetworkDetailsPresentation::locationNote(wifi, State::notAsked);
    EXPECT_EQ(asked.button, QStringLiteral("Allow"));
    EXPECT_EQ(asked.message, QStringLiteral("The network's name is given only to an app with location access."));
    const Note refused = *NetworkDetailsPresentation::locationNote(wifi, State::refused);
    EXPECT_TRUE(refused.message.startsWith(QStringLiteral("Location access is off")));
    EXPECT_EQ(refused.button, QStringLiteral("Open the desktop's Settings…"));
    // Allowed and still nameless: no button that would open a settings page
    // that cannot give the name.
    EXPECT_EQ(NetworkDetailsPresentation::locationNote(wifi, State::allowed), std::nullopt);
}

TEST(NetworkDetailsPresentation, ReadsACheckWhateverAnswered)
{
    const NetworkProbeResult answered{0.0234, 0.0046, QStringLiteral("203.0.113.9"), std::nullopt};
    EXPECT_EQ(NetworkDetailsPresentation::roundTripText(answered), QStringLiteral("23 ms round trip"));
    EXPECT_EQ(NetworkDetailsPresentation::jitterText(answered), QStringLiteral("± 5 ms"));
    EXPECT_EQ(NetworkDetailsPresentation::addressText(answered), QStringLiteral("Public IP 203.0.113.9"));

    const NetworkProbeResult nothing{std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Nothing answered")};
    EXPECT_EQ(NetworkDetailsPresentation::roundTripText(nothing), QStringLiteral("No answer"));
    EXPECT_EQ(NetworkDetailsPresentation::jitterText(nothing), std::nullopt);
    EXPECT_EQ(NetworkDetailsPresentation::addressText(nothing), QStringLiteral("Public IP unknown"));

    EXPECT_FALSE(NetworkDetailsPresentation::isJitterHigh(0.030));
    EXPECT_TRUE(NetworkDetailsPresentation::isJitterHigh(0.031));
}
