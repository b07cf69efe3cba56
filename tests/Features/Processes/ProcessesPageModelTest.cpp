#include "Features/Processes/Page/ProcessesPageModel.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Features::Processes::ProcessColumn;
using Features::Processes::ProcessColumns;
using Features::Processes::ProcessesPageModel;
using Features::Processes::RunningProcess;
using Scope = ProcessesPageModel::Scope;

namespace {

RunningProcess row(qint32 id, const char* name, double cpu, qint32 parent = 1, bool app = false, bool mine = true)
{
    RunningProcess p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    p.cpuPercent = cpu;
    p.parentPID = parent;
    p.isApplication = app;
    p.isOwnedByUser = mine;
    p.hasCounters = true;
    p.executablePath = QStringLiteral("/opt/hidden/") + p.name;
    return p;
}

QList<qint32> ids(const QList<Features::Processes::ProcessTreeRow>& rows)
{
    QList<qint32> result;
    for (const auto& r : rows)
        result << r.process.id * (r.depth + 1);
    return result;
}

} // namespace

TEST(ProcessesPageModel, ScopeSearchAndAStableManyKeySort)
{
    const QList<RunningProcess> all{row(10, "Editor", 5, 1, true), row(11, "editor-helper", 5),
                                    row(12, "sshd", 50, 1, false, false), row(13, "Files", 1, 1, true)};
    ProcessesPageModel model;
    EXPECT_EQ(ids(model.rows(all)), (QList<qint32>{10, 13}));
    model.scope = Scope::mine;
    EXPECT_EQ(ids(model.rows(all)), (QList<qint32>{10, 11, 13})) << "equal CPU keeps the list's order";
    model.scope = Scope::all;
    model.search = QStringLiteral("EDIT");
    EXPECT_EQ(ids(model.rows(all)), (QList<qint32>{10, 11}));
    model.search = QStringLiteral("hidden");
    EXPECT_TRUE(model.rows(all).isEmpty()) << "only the name is searched";
    EXPECT_EQ(ProcessesPageModel::subtitle(0, 4), "0 of 4");
    EXPECT_EQ(ProcessesPageModel::subtitle(0, 0), "Reading processes");

    model.search.clear();
    model.sortOrder = {{ProcessColumn::cpu, true}, {ProcessColumn::pid, true}};
    EXPECT_EQ(ids(model.rows(all)), (QList<qint32>{12, 11, 10, 13}));
    EXPECT_EQ(ProcessesPageModel::scopeFrom("Mine"), Scope::mine);
    EXPECT_FALSE(ProcessesPageModel::scopeFrom("mine"));
}

TEST(ProcessesPageModel, TreeSeedsItsExpansionOnceAndAWholeBranchOpensAndClosesOneLevel)
{
    // 1 ─ 2 ─ 3 ─ 4
    const QList<RunningProcess> all{row(1, "init", 0, 0), row(2, "shell", 2, 1), row(3, "make", 1, 2), row(4, "cc", 9, 3)};
    ProcessesPageModel model;
    model.scope = Scope::all;
    model.setShowsTree(true, all);
    EXPECT_EQ(model.expanded(), QSet<qint32>{1});
    EXPECT_EQ(ids(model.rows(all)), (QList<qint32>{1, 2 * 2}));

    model.toggleExpansion(model.rows(all)[1], true, all);
    EXPECT_EQ(ids(model.rows(all)), (QList<qint32>{1, 4, 9, 16}));
    model.toggleExpansion(model.rows(all)[1], false, all);
    EXPECT_EQ(ids(model.rows(all)), (QList<qint32>{1, 4}));
    model.toggleExpansion(model.rows(all)[1], false, all);
    EXPECT_EQ(ids(model.rows(all)), (QList<qint32>{1, 4, 9, 16})) << "the branch below stays open";

    model.setShowsTree(false, all);
    model.setShowsTree(true, {});
    EXPECT_EQ(model.expanded(), (QSet<qint32>{1, 2, 3, 4})) << "the default is applied once";

    // A match whose parent is filtered out stands at the top.
    model.search = QStringLiteral("make");
    EXPECT_EQ(ids(model.rows(all)), QList<qint32>{3});
    model.selection = 4;
    EXPECT_EQ(model.selected(all)->name, "cc") << "hidden by the search, still selected";
}

TEST(ProcessColumns, CellsShowADashForWhatWasNotRead)
{
    RunningProcess p = row(7, "x", 250);
    p.watts = 0.01;
    EXPECT_EQ(ProcessColumns::text(p, ProcessColumn::cpu), "250.0%");
    EXPECT_EQ(ProcessColumns::text(p, ProcessColumn::disk), "—");
    EXPECT_EQ(ProcessColumns::text(p, ProcessColumn::power), "—");
    p.watts = 0.02;
    EXPECT_EQ(ProcessColumns::text(p, ProcessColumn::power), "0.02 W");
    EXPECT_EQ(ProcessColumns::text(p, ProcessColumn::down), "—");
    p.downloadBytesPerSecond = 0;
    EXPECT_EQ(ProcessColumns::text(p, ProcessColumn::down), "0");
    p.downloadBytesPerSecond = 2000;
    EXPECT_EQ(ProcessColumns::text(p, ProcessColumn::down), "2.0 KB/s");
    p.hasCounters = false;
    for (ProcessColumn column : {ProcessColumn::cpu, ProcessColumn::memory, ProcessColumn::disk, ProcessColumn::power})
        EXPECT_EQ(ProcessColumns::text(p, column), "—");
    RunningProcess unmeasured = row(8, "y", 0);
    EXPECT_GT(ProcessColumns::compare(p, unmeasured, ProcessColumn::down), 0) << "a measured zero above none";
}
