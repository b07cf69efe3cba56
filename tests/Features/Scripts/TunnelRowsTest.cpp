#include "Features/Scripts/TunnelRows.h"

#include <gtest/gtest.h>

using Features::Scripts::TunnelRows;
using Features::Servers::Tunnel;
using TunnelKind = Features::Servers::TunnelState::Kind;

TEST(TunnelRows, ARowPerTunnelStartsOrStopsIt)
{
    EXPECT_TRUE(TunnelRows::rows({}, [](const QUuid&) { return false; }, [](const QUuid&) {}).isEmpty());

    const Tunnel stopped{.id = QUuid::createUuid(), .name = QStringLiteral("DB"), .kind = Tunnel::Kind::local,
                         .localPort = 15432, .targetHost = QStringLiteral("db"), .remotePort = 5432};
    Tunnel connecting = stopped;
    connecting.id = QUuid::createUuid();
    connecting.name = QStringLiteral("Web");
    QList<QUuid> toggled;
    const QList<Shell::Action> rows = TunnelRows::rows(
        {stopped, connecting}, [&](const QUuid& id) { return id == connecting.id; },
        [&toggled](const QUuid& id) { toggled.append(id); });
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id(), "tunnel." + stopped.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(rows[0].title(), u"Start the DB tunnel");
    EXPECT_TRUE(rows[0].isSearchOnly());
    EXPECT_TRUE(rows[0].keywords().contains(u"db"));
    EXPECT_EQ(rows[1].title(), u"Stop the Web tunnel");
    EXPECT_FALSE(rows[1].isSearchOnly());
    rows[1].run()();
    EXPECT_EQ(toggled, QList<QUuid>{connecting.id});

    for (const TunnelKind kind : {TunnelKind::up, TunnelKind::retrying, TunnelKind::connecting})
        EXPECT_TRUE(TunnelRows::isActive(kind));
    for (const TunnelKind kind : {TunnelKind::stopped, TunnelKind::failed})
        EXPECT_FALSE(TunnelRows::isActive(kind));
}
