#include "Features/Network/AddressAnswerSource.h"

#include <gtest/gtest.h>

using Features::Network::AddressAnswerSource;
using Features::Network::NetworkDetails;

namespace {

struct AddressRig {
    qint64 now = 0;
    int reads = 0;
    NetworkDetails details{.interface = QStringLiteral("wlp2s0"), .localIP = QStringLiteral("192.0.2.7"), .gateway = {}, .dnsServers = {}, .wifi = {}};
    QString probe = QStringLiteral("9.9.9.9");
    std::optional<QString> publicAnswer;
    int lookups = 0;
    QStringList copied;
    QStringList overlays;
    QStringList failures;
    AddressAnswerSource source{{
        .details = [this] {
            ++reads;
            return details;
        },
        .probeAddress = [this] { return probe; },
        .lookUpPublicIP = [this](AddressAnswerSource::Found found) {
            ++lookups;
            found(publicAnswer);
        },
        .copy = [this](const QString& text) { copied.append(text); },
        .overlay = [this](const QString& text, const QString&) { overlays.append(text); },
        .failure = [this](const QString& text) { failures.append(text); },
        .elapsed = [this] { return now; },
    }};
};

QStringList addressIDs(const QList<Shell::Action>& rows)
{
    QStringList ids;
    for (const Shell::Action& row : rows)
        ids.append(row.id());
    return ids;
}

} // namespace

TEST(AddressAnswerSource, TheTwelvePhrasingsAnswerAndOnlyPublicOnesPutThePublicRowFirst)
{
    AddressRig rig;
    const QStringList localFirst{"network.localIP", "network.publicIP"};
    const QStringList publicFirst{"network.publicIP", "network.localIP"};
    const struct {
        const char* query;
        std::optional<QStringList> ids;
    } cases[] = {
        {"My IP", localFirst},
        {"  what's   my \t ip ", localFirst},
        {"EXTERNAL IP", localFirst},
        {"local ip", localFirst},
        {"whats my ip", localFirst},
        {"my public ip", publicFirst},
        {"public address", publicFirst},
        {"public ip", publicFirst},
        {"ip addresses", std::nullopt},
        {"myip", std::nullopt},
        {"emoji", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<QList<Shell::Action>> rows = rig.source.answer(QString::fromUtf8(c.query));
        ASSERT_EQ(rows.has_value(), c.ids.has_value()) << c.query;
        if (!rows)
            continue;
        EXPECT_EQ(addressIDs(*rows), *c.ids) << c.query;
        for (const Shell::Action& row : *rows)
            EXPECT_EQ(row.scoreOffset(), row.id() == u"network.localIP" ? 100000 : 99999) << c.query;
    }
    const QList<Shell::Action> rows = *rig.source.answer(QStringLiteral("ip"));
    EXPECT_EQ(rows[0].title(), QStringLiteral("Local IP 192.0.2.7"));
    EXPECT_EQ(rows[0].subtitle(), QStringLiteral("wlp2s0 \u00B7 Return copies it"));
    EXPECT_EQ(rows[0].largeText(), QStringLiteral("192.0.2.7"));
    // The resolver the person set is the one named.
    EXPECT_EQ(rows[1].subtitle(), QStringLiteral("Asks 9.9.9.9 once, then copies it"));
    rows[0].run()();
    EXPECT_EQ(rig.copied, QStringList{"192.0.2.7"});
}

TEST(AddressAnswerSource, DetailsAreReadAtMostOnceInTwoSecondsAndThePublicAddressEveryRun)
{
    AddressRig rig;
    rig.source.answer(QStringLiteral("ip"));
    rig.now = 1999;
    rig.details = {};
    const QList<Shell::Action> cached = *rig.source.answer(QStringLiteral("my ip"));
    EXPECT_EQ(rig.reads, 1);
    EXPECT_EQ(cached[0].title(), QStringLiteral("Local IP 192.0.2.7"));

    rig.now = 2000;
    const QList<Shell::Action> offline = *rig.source.answer(QStringLiteral("my ip"));
    EXPECT_EQ(rig.reads, 2);
    EXPECT_EQ(offline[0].title(), QStringLiteral("No local IP address"));
    EXPECT_EQ(offline[0].symbol(), QStringLiteral("network.slash"));
    EXPECT_EQ(offline[0].requirement(), QStringLiteral("Not connected"));
    EXPECT_EQ(offline[0].subtitle(), std::nullopt);

    // Offline the lookup still runs, and says nothing answered.
    offline[1].run()();
    EXPECT_EQ(rig.failures, QStringList{"Nothing answered"});
    EXPECT_TRUE(rig.copied.isEmpty());
    rig.publicAnswer = QStringLiteral("203.0.113.9");
    offline[1].run()();
    EXPECT_EQ(rig.lookups, 2);
    EXPECT_EQ(rig.copied, QStringList{"203.0.113.9"});
    EXPECT_EQ(rig.overlays, QStringList{"Public IP 203.0.113.9, copied"});
}
