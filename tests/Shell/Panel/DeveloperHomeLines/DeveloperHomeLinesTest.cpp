#include "Shell/Panel/DeveloperHomeLines/DevServerList.h"
#include "Shell/Panel/DeveloperHomeLines/DeveloperHomeLines.h"

#include <gtest/gtest.h>

namespace {

struct ListedPort {
    quint16 port = 0;
    bool operator==(const ListedPort&) const = default;
};

QList<ListedPort> portsFrom(std::initializer_list<quint16> numbers)
{
    QList<ListedPort> ports;
    for (const quint16 number : numbers)
        ports.append(ListedPort{number});
    return ports;
}

QList<ListedPort> regularPorts(int count)
{
    QList<ListedPort> ports;
    for (int i = 0; i < count; ++i)
        ports.append(ListedPort{quint16(9000 - i)}); // out of numeric order on purpose
    return ports;
}

using Shell::HomeLines::AITool;
using Shell::HomeLines::DockerAvailability;
using Shell::HomeLines::PlanLimit;

} // namespace

TEST(DevServerList, RegularPortsAreCutToEightUntilAllAreAskedFor)
{
    struct Case {
        int regular;
        bool showsAll;
        qsizetype shown;
        qsizetype hidden;
    };
    for (const Case& c : {Case{0, false, 0, 0}, Case{8, false, 8, 0}, Case{9, false, 8, 1}, Case{20, true, 20, 0},
                          Case{20, false, 8, 12}}) {
        SCOPED_TRACE(testing::Message() << c.regular << (c.showsAll ? " all" : " short"));
        const QList<ListedPort> ports = regularPorts(c.regular);
        const Shell::DevServerList<ListedPort> list(ports, c.showsAll, false);
        EXPECT_EQ(list.shown, ports.first(c.shown));
        EXPECT_EQ(list.hiddenCount, c.hidden);
        EXPECT_EQ(list.regularCount, c.regular);
        EXPECT_EQ(list.ephemeralCount, 0);
    }
}

TEST(DevServerList, EphemeralPortsFollowOnlyWhenAskedForAndNeverCountTowardsTheLimit)
{
    QList<ListedPort> ports = portsFrom({49152, 5173, 60000, 49151});
    ports.append(regularPorts(8));

    const Shell::DevServerList<ListedPort> hidden(ports, false, false);
    EXPECT_EQ(hidden.regularCount, 10);
    EXPECT_EQ(hidden.ephemeralCount, 2);
    EXPECT_EQ(hidden.hiddenCount, 2);
    EXPECT_EQ(hidden.shown.size(), 8);
    EXPECT_EQ(hidden.shown.first(2), portsFrom({5173, 49151}));

    const Shell::DevServerList<ListedPort> shown(ports, false, true);
    EXPECT_EQ(shown.shown.size(), 10);
    EXPECT_EQ(shown.shown.last(2), portsFrom({49152, 60000}));
}

TEST(HomeLines, ContainersLineFollowsDockersState)
{
    EXPECT_EQ(Shell::HomeLines::containers(DockerAvailability::unknown, 3), QStringLiteral("Reading…"));
    EXPECT_EQ(Shell::HomeLines::containers(DockerAvailability::notInstalled, 0), QStringLiteral("Docker not found"));
    EXPECT_EQ(Shell::HomeLines::containers(DockerAvailability::notRunning, 0), QStringLiteral("Docker not ready"));
    EXPECT_EQ(Shell::HomeLines::containers(DockerAvailability::ready, 0), QStringLiteral("None running"));
    EXPECT_EQ(Shell::HomeLines::containers(DockerAvailability::ready, 1), QStringLiteral("1 running"));
}

TEST(HomeLines, AIUsageLineShowsTheLimitWhileFreshAndItsAgeOnceOld)
{
    const QDateTime now(QDate(2026, 3, 4), QTime(12, 0), Qt::UTC);
    const auto limit = [&](AITool tool, double used, qint64 secondsAgo) {
        return PlanLimit{tool, QStringLiteral("5 hour window"), used, now.addSecs(-secondsAgo)};
    };
    struct Case {
        std::optional<PlanLimit> limit;
        std::optional<QString> tokensToday;
        QString expected;
    };
    for (const Case& c : {
             Case{std::nullopt, std::nullopt, QStringLiteral("Reading…")},
             Case{std::nullopt, QStringLiteral("0"), QStringLiteral("0 today")},
             Case{std::nullopt, QStringLiteral("1.2M"), QStringLiteral("1.2M today")},
             Case{limit(AITool::claudeCode, 41.5, 3600), std::nullopt, QStringLiteral("Claude 42% · 5h")},
             Case{limit(AITool::codex, 41.49, 0), QStringLiteral("9k"), QStringLiteral("Codex 41% · 5h")},
             Case{limit(AITool::codex, 41.49, 3601), std::nullopt, QStringLiteral("41%, 1h ago")},
             Case{limit(AITool::claudeCode, 99.5, 49 * 3600), std::nullopt, QStringLiteral("100%, 2d ago")},
         }) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(Shell::HomeLines::aiUsage(c.limit, c.tokensToday, now), c.expected);
    }
}

TEST(HomeLines, ShortAgeCountsWholeHoursThenWholeDays)
{
    struct Case {
        double hours;
        const char* expected;
    };
    for (const Case& c : {Case{1.01, "1h"}, Case{47.9, "47h"}, Case{48, "2d"}, Case{71, "2d"}, Case{72, "3d"}}) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(Shell::HomeLines::shortAge(c.hours * 3600), QString::fromUtf8(c.expected));
    }
}

TEST(HomeLines, ShortWindowKeepsANumberAndAUnitLetter)
{
    struct Case {
        const char* title;
        const char* expected;
    };
    for (const Case& c : {
             Case{"5 hour window", "5h"},
             Case{"7 day window", "7d"},
             Case{"Weekly limit, 7 days", "7d"},
             Case{"Opus,\t 1 day ", "1d"},
             Case{"30 minutes", "30m"},
             Case{"-2 hours", "-2h"},
             Case{"Weekly", "Weekly"},
             Case{"Limit, Weekly reset", "Weekly reset"},
             Case{"5 weeks", "5 weeks"},
             Case{"five hour window", "five hour window"},
             Case{",,", ",,"},
         }) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Shell::HomeLines::shortWindow(QString::fromUtf8(c.title)), QString::fromUtf8(c.expected));
    }
}

TEST(DevServerList, TheKernelsFirstEphemeralPortDividesTheList)
{
    // Linux hands out outgoing ports from 32768 by default.
    const QList<ListedPort> ports = portsFrom({3000, 32767, 32768, 40000});
    const Shell::DevServerList<ListedPort> list(ports, false, false, 32768);
    EXPECT_EQ(list.shown, portsFrom({3000, 32767}));
    EXPECT_EQ(list.ephemeralCount, 2);
}

TEST(HomeLines, SSHLineTakesTheFirstRuleThatApplies)
{
    using S = Shell::HomeLines::TunnelStatus;
    struct Case {
        int servers;
        QList<S> states;
        QList<int> sharing;
        QString expected;
    };
    const QList<S> tenFailed(10, S::failed);
    for (const Case& c : {
             Case{0, {S::failed}, {3000}, QStringLiteral("Sharing 3000")},
             Case{0, {}, {3000, 8080}, QStringLiteral("Sharing 2 ports")},
             Case{3, {S::failed, S::up}, {}, QStringLiteral("1 tunnel failed")},
             Case{3, {S::failed, S::failed, S::failed}, {}, QStringLiteral("3 tunnels failed")},
             Case{3, tenFailed, {}, QStringLiteral("10 failed")},
             Case{3, {S::up, S::up, S::stopped}, {}, QStringLiteral("2 tunnels up")},
             Case{3, {S::up}, {}, QStringLiteral("1 tunnel up")},
             Case{3, {S::stopped, S::connecting}, {}, QStringLiteral("Connecting…")},
             Case{3, {S::retrying}, {}, QStringLiteral("Connecting…")},
             Case{1, {S::stopped}, {}, QStringLiteral("1 server")},
             Case{5, {}, {}, QStringLiteral("5 servers")},
             Case{0, {}, {}, QStringLiteral("No servers")},
         }) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(Shell::HomeLines::ssh(c.servers, c.states, c.sharing), c.expected);
    }
    EXPECT_EQ(Shell::HomeLines::sshTunnelsUp({}), 0);
    EXPECT_EQ(Shell::HomeLines::sshTunnelsUp({S::up, S::retrying, S::up}), 2);
}
