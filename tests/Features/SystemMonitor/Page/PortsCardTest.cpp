#include "Features/SystemMonitor/Page/PortsCard.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Features::SystemMonitor::MonitorTint;
using Features::SystemMonitor::PortsCard;

namespace {

using ListeningPort = Shell::ListeningPorts::Port;

ListeningPort listening(quint16 number, qint32 pid = 100)
{
    ListeningPort port;
    port.number = number;
    port.pid = pid;
    port.program = QStringLiteral("node");
    port.isOwnedByUser = true;
    return port;
}

QList<quint16> numbers(const QList<ListeningPort>& ports)
{
    QList<quint16> result;
    for (const ListeningPort& port : ports)
        result.append(port.number);
    return result;
}

} // namespace

TEST(PortsCard, HidesTheEphemeralRangeFromTheKernelsFirstPortBehindALinkThatCountsIt)
{
    struct Case {
        const char* what;
        QList<quint16> read;
        quint16 firstEphemeral;
        bool showing;
        QList<quint16> visible;
        qsizetype hidden;
        std::optional<QString> link;
        std::optional<QString> caption;
    };
    const QList<Case> cases{
        {"the default range", {3000, 49151, 49152}, 49152, false, {3000, 49151}, 1,
         QStringLiteral("Show 1 in the Ephemeral Range"), std::nullopt},
        {"shown", {3000, 49151, 49152}, 49152, true, {3000, 49151, 49152}, 1,
         QStringLiteral("Hide the Ephemeral Range"), std::nullopt},
        {"Linux's range starts lower", {3000, 32767, 32768, 40000}, 32768, false, {3000, 32767}, 2,
         QStringLiteral("Show 2 in the Ephemeral Range"), std::nullopt},
        {"only ephemeral ports", {50000, 60000}, 49152, false, {}, 2, QStringLiteral("Show 2 in the Ephemeral Range"),
         QStringLiteral("Nothing is listening.")},
        {"none ephemeral", {22, 631}, 49152, false, {22, 631}, 0, std::nullopt, std::nullopt},
        {"none ephemeral but showing", {22}, 49152, true, {22}, 0, QStringLiteral("Hide the Ephemeral Range"),
         std::nullopt},
        {"nothing read", {}, 49152, false, {}, 0, std::nullopt, QStringLiteral("Nothing is listening.")},
    };
    for (const Case& c : cases) {
        QList<ListeningPort> read;
        for (quint16 number : c.read)
            read.append(listening(number));
        const PortsCard card(read, c.firstEphemeral, c.showing);
        EXPECT_EQ(numbers(card.visible()), c.visible) << c.what;
        EXPECT_EQ(card.hiddenCount(), c.hidden) << c.what;
        EXPECT_EQ(card.ephemeralLink(), c.link) << c.what;
        EXPECT_EQ(card.listCaption(true), c.caption) << c.what;
        EXPECT_EQ(card.listCaption(false), QStringLiteral("Reading")) << c.what;
    }
}

TEST(PortsCard, StopsOnlyThePersonsOwnListenersAndNeverItself)
{
    ListeningPort own = listening(3000, 100);
    ListeningPort others = listening(5432, 200);
    others.isOwnedByUser = false;
    ListeningPort ours = listening(8123, 4242);
    EXPECT_EQ(PortsCard::stopButton(own, 4242), (PortsCard::StopButton{true, "Ask it to stop"}));
    EXPECT_EQ(PortsCard::stopButton(others, 4242), (PortsCard::StopButton{false, "Owned by another user"}));
    EXPECT_EQ(PortsCard::stopButton(ours, 4242), (PortsCard::StopButton{false, "This is Tessary"}));
}

TEST(PortsCard, ReachAndTitleCells)
{
    EXPECT_EQ(PortsCard::reach(Shell::ListeningPorts::Reach::local),
              (PortsCard::Reach{"Local", MonitorTint::secondary, QStringLiteral("Bound to loopback, so only this computer can connect"), true}));
    EXPECT_EQ(PortsCard::reach(Shell::ListeningPorts::Reach::network).tint, MonitorTint::orange);
    EXPECT_EQ(PortsCard::reach(std::nullopt), (PortsCard::Reach{"—", MonitorTint::secondary, std::nullopt, false}));

    ListeningPort postgres = listening(5432);
    postgres.program = QStringLiteral("postgres");
    EXPECT_EQ(PortsCard::stopQuestion(postgres), "Stop postgres on port 5432?");
    postgres.service = QStringLiteral("PostgreSQL");
    EXPECT_EQ(PortsCard::title(postgres), "PostgreSQL");
    EXPECT_EQ(PortsCard::stopQuestion(postgres), "Stop PostgreSQL on port 5432?");
}
