#include "Features/Processes/ProcessTree.h"
#include "Features/Processes/ProcessTreeQuit.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using Features::Processes::ProcessTree;
using Features::Processes::ProcessTreeQuit;
using Features::Processes::RunningProcess;

namespace {

RunningProcess process(qint32 id, qint32 parent, bool owned = true)
{
    RunningProcess result;
    result.id = id;
    result.parentPID = parent;
    result.name = QStringLiteral("p%1").arg(id);
    result.isOwnedByUser = owned;
    return result;
}

QList<RunningProcess> byId(const QList<RunningProcess>& list)
{
    QList<qsizetype> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&list](qsizetype a, qsizetype b) { return list[a].id < list[b].id; });
    QList<RunningProcess> sorted;
    for (qsizetype index : order)
        sorted.append(list[index]);
    return sorted;
}

// id:depth, with + for children and * for expanded.
QStringList outline(const QList<RunningProcess>& list, const QSet<qint32>& expanded)
{
    QStringList lines;
    for (const auto& row : ProcessTree::rows(list, expanded, byId))
        lines << QStringLiteral("%1:%2%3%4").arg(row.process.id).arg(row.depth)
                     .arg(row.hasChildren ? "+" : "").arg(row.isExpanded ? "*" : "");
    return lines;
}

QList<qint32> ids(const QList<RunningProcess>& list)
{
    QList<qint32> result;
    for (const auto& p : list)
        result << p.id;
    return result;
}

} // namespace

TEST(ProcessTree, RowsFollowExpansionAndListCyclesFlatAtTheEnd)
{
    const QList<RunningProcess> chain{process(11, 10), process(1, 0), process(10, 1)};
    EXPECT_EQ(outline(chain, {}), QStringList{"1:0+"});
    EXPECT_EQ(outline(chain, {1, 10}), (QStringList{"1:0+*", "10:1+*", "11:2"}));
    EXPECT_TRUE(ProcessTree::rows({}, {}, byId).isEmpty());

    // 21 and 20 name each other; 5 names itself; 7's parent is not listed.
    const QList<RunningProcess> odd{process(21, 20), process(20, 21), process(5, 5), process(7, 99), process(6, 5)};
    EXPECT_EQ(outline(odd, {5, 20, 21}), (QStringList{"5:0+*", "6:1", "7:0", "20:0", "21:0"}));
}

TEST(ProcessTree, DescendantsAndDefaultExpansion)
{
    const QList<RunningProcess> chain{process(1, 0), process(10, 1), process(11, 10), process(12, 12)};
    EXPECT_EQ(ProcessTree::descendants(1, chain), (QSet<qint32>{10, 11}));
    EXPECT_EQ(ProcessTree::descendants(11, chain), QSet<qint32>{});
    EXPECT_EQ(ProcessTree::defaultExpansion(chain), QSet<qint32>{1});
    EXPECT_EQ(ProcessTree::defaultExpansion({process(3, 2), process(4, 9)}), QSet<qint32>{});
    // A parent that is not listed still leads to its children.
    EXPECT_EQ(ProcessTree::descendants(99, {process(3, 99), process(4, 3)}), (QSet<qint32>{3, 4}));
}

TEST(ProcessTreeQuit, PlansChildrenFirstAndOnlyThePersonsOwn)
{
    const QList<RunningProcess> family{process(100, 1), process(300, 100), process(200, 100), process(400, 200)};
    EXPECT_EQ(ids(ProcessTreeQuit::plan(family[0], family, 42)), (QList<qint32>{400, 200, 300, 100}));

    // Another user's child is skipped, its own child of the person's is not.
    const QList<RunningProcess> mixed{process(100, 1), process(110, 100, false), process(120, 110)};
    EXPECT_EQ(ids(ProcessTreeQuit::plan(mixed[0], mixed, 42)), (QList<qint32>{120, 100}));

    // This application below the root is left out with everything under it.
    const QList<RunningProcess> withSelf{process(100, 1), process(42, 100), process(43, 42), process(101, 100)};
    EXPECT_EQ(ids(ProcessTreeQuit::plan(withSelf[0], withSelf, 42)), (QList<qint32>{101, 100}));

    EXPECT_TRUE(ProcessTreeQuit::plan(process(42, 1), withSelf, 42).isEmpty());
    EXPECT_TRUE(ProcessTreeQuit::plan(process(100, 1, false), family, 42).isEmpty());
    const QList<RunningProcess> alone{process(7, 1)};
    EXPECT_EQ(ids(ProcessTreeQuit::plan(alone[0], alone, 42)), QList<qint32>{7});
}

TEST(ProcessTreeQuit, ConfirmationCountsWhatItStarted)
{
    const QString mail = QStringLiteral("Mail");
    const auto ofSize = [](qsizetype n) { return QList<RunningProcess>(n, process(1, 0)); };
    EXPECT_EQ(ProcessTreeQuit::confirmation(ofSize(0), mail), "Mail has no children of its own, so only it is asked to quit.");
    EXPECT_EQ(ProcessTreeQuit::confirmation(ofSize(1), mail), "Mail has no children of its own, so only it is asked to quit.");
    EXPECT_EQ(ProcessTreeQuit::confirmation(ofSize(2), mail), "Mail and 1 process it started are asked to quit, the child first.");
    EXPECT_EQ(ProcessTreeQuit::confirmation(ofSize(5), mail), "Mail and 4 processes it started are asked to quit, children first.");
}
