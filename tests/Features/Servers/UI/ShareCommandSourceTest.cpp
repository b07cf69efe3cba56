#include "Features/Servers/UI/ShareCommandSource.h"

#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Features::Ports::ListeningPort;
using Features::Servers::PortShare;
using Features::Servers::ShareCommandSource;
using Features::Servers::ShareProvider;
using Features::Servers::ShareRefusal;

namespace {

struct ShareRowsRig {
    QList<PortShare> active;
    QList<ListeningPort> listening;
    QList<QUuid> stopped;
    QList<int> confirmed;
    ShareCommandSource source{{
        .active = [this] { return active; },
        // As the service refuses: one of its own ports, or a fourth.
        .refusal = [this](int port) -> std::optional<ShareRefusal> {
            for (const PortShare& share : active)
                if (share.port == port)
                    return ShareRefusal{ShareRefusal::Kind::alreadyShared, port};
            if (active.size() >= 3)
                return ShareRefusal{ShareRefusal::Kind::tooMany, 0};
            return std::nullopt;
        },
        .relayName = [](ShareProvider provider) {
            return provider == ShareProvider::keyedRelay ? QStringLiteral("keyed.example") : QStringLiteral("open.example");
        },
        .listening = [this] { return listening; },
        .stop = [this](const QUuid& id) { stopped.append(id); },
        .confirm = [this](int port) { confirmed.append(port); },
    }};

    void share(int port, ShareProvider provider = ShareProvider::anonymousRelay)
    {
        PortShare share;
        share.id = QUuid::createUuid();
        share.port = port;
        share.provider = provider;
        active.append(share);
    }
};

} // namespace

TEST(ShareCommandSource, ASharedPortGivesOnlyItsStopRow)
{
    ShareRowsRig rig;
    rig.share(3000, ShareProvider::keyedRelay);
    const std::optional<QList<Shell::Action>> rows = rig.source.answer(QStringLiteral("share 3000"));
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(rows->first().id(), QStringLiteral("command.share.stop"));
    EXPECT_EQ(rows->first().title(), QStringLiteral("Stop sharing port 3000"));
    EXPECT_EQ(rows->first().subtitle(), QStringLiteral("It is on a public address through keyed.example"));
    rows->first().run()();
    EXPECT_EQ(rig.stopped, QList<QUuid>{rig.active.first().id});
}

TEST(ShareCommandSource, TheShareRowNamesTheListenerCarriesARefusalAndAsksOnlyAfterThePaletteCloses)
{
    ShareRowsRig rig;
    rig.listening = {{.port = 5173, .pid = 7, .processName = QStringLiteral("node"), .service = QStringLiteral("Vite")},
                     {.port = 8000, .pid = 8, .processName = QStringLiteral("python3")}};
    const struct {
        const char* query;
        const char* subtitle;
    } cases[] = {
        {"share 5173", "Vite (node). Asks first, then puts it on a public address"},
        {"share 8000", "python3. Asks first, then puts it on a public address"},
        {"share 9000", "Nothing is listening there yet. Asks first, then puts it on a public address"},
    };
    for (const auto& c : cases) {
        const std::optional<QList<Shell::Action>> rows = rig.source.answer(QString::fromLatin1(c.query));
        ASSERT_TRUE(rows && rows->size() == 1) << c.query;
        EXPECT_EQ(rows->first().id(), QStringLiteral("command.share"));
        EXPECT_EQ(rows->first().subtitle(), QString::fromLatin1(c.subtitle));
        EXPECT_EQ(rows->first().requirement(), std::nullopt);
    }
    const Shell::Action share = rig.source.answer(QStringLiteral("share 8000"))->first();
    EXPECT_EQ(share.title(), QStringLiteral("Share port 8000\u2026"));
    share.run()();
    EXPECT_TRUE(rig.confirmed.isEmpty()) << "the question waits for the palette to go";
    EXPECT_TRUE(eventually([&rig] { return rig.confirmed == QList<int>{8000}; }));

    for (int port : {3000, 3001, 3002})
        rig.share(port);
    EXPECT_EQ(rig.source.answer(QStringLiteral("share 8000"))->first().requirement(),
              QStringLiteral("Three ports can be shared at once. Stop one first."));
    EXPECT_FALSE(rig.source.answer(QStringLiteral("port 8000")));
}
