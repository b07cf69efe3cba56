#include "Features/Processes/Page/ProcessesCardModel.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Features::Processes::ProcessesCardModel;
using Features::Processes::RunningProcess;
using Order = ProcessesCardModel::Order;

namespace {

RunningProcess card(qint32 id, double cpu, quint64 memory, const char* path = nullptr, qint32 parent = 1,
                    bool app = false)
{
    RunningProcess p;
    p.id = id;
    p.name = QStringLiteral("p%1").arg(id);
    p.cpuPercent = cpu;
    p.memoryBytes = memory;
    p.parentPID = parent;
    p.isApplication = app;
    p.hasCounters = true;
    if (path)
        p.executablePath = QString::fromUtf8(path);
    return p;
}

QList<qint32> order(const QList<ProcessesCardModel::Row>& rows)
{
    QList<qint32> ids;
    for (const auto& row : rows)
        ids << row.process.id;
    return ids;
}

} // namespace

TEST(ProcessesCardModel, TopFifteenByTheChosenOrderWithTheirApplication)
{
    QList<RunningProcess> all;
    for (qint32 id = 10; id < 30; ++id)
        all << card(id, id % 3, quint64(id));
    RunningProcess unmeasured = card(99, 0, 0);
    unmeasured.hasCounters = false;
    all.prepend(unmeasured);
    const auto byCpu = ProcessesCardModel::rows(all, Order::cpu);
    EXPECT_EQ(byCpu.size(), 15);
    EXPECT_EQ(order(byCpu).mid(0, 3), (QList<qint32>{11, 14, 17})) << "ties keep the list's order";
    EXPECT_FALSE(order(byCpu).contains(99)) << "unmeasured sinks below a measured zero";
    EXPECT_EQ(order(ProcessesCardModel::rows(all, Order::memory)).first(), 29);

    // A helper inside the application's own folder belongs to it; one in a shared bin does not.
    const QList<RunningProcess> family{card(5, 1, 1, "/opt/editor/editor", 1, true),
                                       card(6, 50, 1, "/opt/editor/helper", 5),
                                       card(7, 40, 1, "/usr/bin/python3", 5)};
    const auto rows = ProcessesCardModel::rows(family, Order::cpu);
    EXPECT_EQ(rows[0].owner->id, 5);
    EXPECT_FALSE(rows[1].owner);
    EXPECT_FALSE(rows[2].owner) << "an application owns itself, shown without an owner line";

    EXPECT_EQ(ProcessesCardModel::badge(true, 431), "Every 2 s, of 431");
    EXPECT_EQ(ProcessesCardModel::badge(false, 431), "Apps by CPU");
    EXPECT_EQ(ProcessesCardModel::orderFrom("Power"), Order::power);
    EXPECT_FALSE(ProcessesCardModel::orderFrom("power"));
}

TEST(ProcessesCardModel, NamesAndCells)
{
    RunningProcess cut = card(1, 0, 0, "/usr/lib/gnome-settings-daemon-helper");
    cut.name = QStringLiteral("gnome-settings-");
    EXPECT_EQ(ProcessesCardModel::displayName(cut), "gnome-settings-daemon-helper");
    cut.name = QStringLiteral("other");
    EXPECT_EQ(ProcessesCardModel::displayName(cut), "other");
    EXPECT_EQ(ProcessesCardModel::cpuText(12.34), "12.3%");
    EXPECT_EQ(ProcessesCardModel::cpuText(std::nullopt), "—");
    EXPECT_EQ(ProcessesCardModel::powerText(cut), "—") << "no power per process on Linux";
    cut.hasCounters = false;
    EXPECT_EQ(ProcessesCardModel::memoryText(cut), "—");
}
