#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Activity/SnapshotStore.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/UI/ActivityPageView.h"
#include "Features/Storage/UI/ActivityScanStrip.h"
#include "Features/Storage/UI/ActivityShareBar.h"
#include "Features/Storage/UI/ActivitySparkline.h"
#include "Features/Storage/UI/ActivityWeekChart.h"
#include "Features/Storage/UI/RowOrGrid.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/PageEmptyState.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>

using namespace Features::Storage;
using ActivityKind = Core::DiskActivityEvent::Kind;

namespace {

const QDateTime activityNow(QDate(2026, 3, 11), QTime(15, 0), QTimeZone::utc());

Core::DiskActivityEvent activityEvent(ActivityKind kind, qint64 bytes, const QDateTime& date, std::optional<double> duration = std::nullopt,
                                qint64 count = 1, const QString& summary = QStringLiteral("Caches and logs"))
{
    return {QUuid::createUuid(), date, kind, bytes, count, summary, duration};
}

// A log in a temporary folder, events recorded oldest first.
class ActivityPageLog : public testing::Test {
protected:
    void record(const QList<Core::DiskActivityEvent>& oldestFirst)
    {
        for (const Core::DiskActivityEvent& event : oldestFirst)
            m_log.record(event);
    }

    std::unique_ptr<ActivityPageView> page(StorageService* storage = nullptr, int width = 1100)
    {
        auto view = std::make_unique<ActivityPageView>(m_log, storage, [] { return activityNow; },
                                                        [this](QWidget*) { return m_answer; });
        m_toolbar.reset(view->forgetButton());
        view->resize(width, 900);
        view->show();
        QCoreApplication::processEvents();
        return view;
    }

    template <typename Widget = QLabel>
    static Widget* named(const ActivityPageView& view, const QString& name)
    {
        return view.findChild<QScrollArea*>()->widget()->findChild<Widget*>(name);
    }


    QTemporaryDir m_folder;
    Core::DiskActivityLog m_log{m_folder.filePath(QStringLiteral("disk-activity.json"))};
    std::unique_ptr<QWidget> m_toolbar;
    bool m_answer = false;
};

} // namespace

TEST(ActivityDrawings, ShareBarsScanBarsAndTheSparklineKeepTheirSmallestSizes)
{
    EXPECT_DOUBLE_EQ(ActivityShareBar::fillWidth(1, 100, 200), 4);
    EXPECT_DOUBLE_EQ(ActivityShareBar::fillWidth(50, 100, 200), 100);
    EXPECT_DOUBLE_EQ(ActivityShareBar::fillWidth(0, 100, 200), 0);
    EXPECT_DOUBLE_EQ(ActivityShareBar::fillWidth(5, 0, 200), 0);

    const auto bars = ActivityScanStrip::bars({activityEvent(ActivityKind::scan, 0, activityNow, 10.0),
                                               activityEvent(ActivityKind::scan, 0, activityNow, 1.0),
                                               activityEvent(ActivityKind::scan, 0, activityNow, 0.05),
                                               activityEvent(ActivityKind::scan, 0, activityNow)},
                                              40);
    EXPECT_EQ(bars, (QList<ActivityScanStrip::Bar>{{40, true, QStringLiteral("10 s")}, {4, true, QStringLiteral("1.0 s")},
                                                   {3, true, QStringLiteral("0.1 s")}, {3, false, QStringLiteral("Not timed")}}));

    EXPECT_EQ(ActivitySparkline::points({0, 5, 10}, 100, 20), (QList<QPointF>{{0, 20}, {50, 10}, {100, 0}}));
    EXPECT_EQ(ActivitySparkline::points({7}, 100, 20), (QList<QPointF>{{0, 0}}));
    EXPECT_TRUE(ActivitySparkline::points({}, 100, 20).isEmpty());
}

TEST_F(ActivityPageLog, AnEmptyLogShowsOnlyTheEmptyStateAndForgetsNothing)
{
    auto view = page();
    EXPECT_TRUE(dynamic_cast<UI::PageEmptyState*>(view->findChild<QScrollArea*>()->widget()));
    EXPECT_FALSE(view->forgetButton()->isEnabled());
    EXPECT_EQ(view->subtitle(), QStringLiteral("Nothing moved to the Trash yet"));
    shownPicture(*view, QSize(), QStringLiteral("cleanup-history-empty.png"));
}

TEST_F(ActivityPageLog, ALogOfScansAloneShowsNothingMovedAndTheNewestScan)
{
    QList<Core::DiskActivityEvent> scans;
    for (int index = 0; index < 20; ++index)
        scans.append(activityEvent(ActivityKind::scan, 0, activityNow.addDays(-20 + index), 3.0 + index));
    record(scans);
    auto view = page();
    auto* moved = named<UI::DiskFigure>(*view, QStringLiteral("movedFigure"));
    EXPECT_EQ(moved->value(), QStringLiteral("0"));
    EXPECT_EQ(moved->unit(), QStringLiteral("B"));
    EXPECT_EQ(named(*view, QStringLiteral("thisMonth"))->text(), QStringLiteral("Nothing yet this month"));
    EXPECT_EQ(named(*view, QStringLiteral("since"))->text(), QStringLiteral("Space returns when the Trash is emptied"));
    EXPECT_EQ(named<UI::DiskFigure>(*view, QStringLiteral("cleanupsFigure"))->unit(), QStringLiteral("cleanups"));
    EXPECT_EQ(named(*view, QStringLiteral("smallerCopies"))->text(), QStringLiteral("0 smaller copies made"));
    EXPECT_FALSE(named(*view, QStringLiteral("originalsKept")));
    EXPECT_EQ(named(*view, QStringLiteral("lastScan"))->text(), QStringLiteral("Last scan 1 day ago, 22 s"));
    EXPECT_TRUE(view->forgetButton()->isEnabled());
}

TEST_F(ActivityPageLog, TheHistoryListsThirtyDaysAndSaysOlderOnesAreCounted)
{
    for (const int days : {30, 31}) {
        m_log.forget();
        QList<Core::DiskActivityEvent> events;
        for (int day = days - 1; day >= 0; --day)
            events.append(activityEvent(day % 2 ? ActivityKind::scan : ActivityKind::cleanup, 2'000'000, activityNow.addDays(-day)));
        record(events);
        auto view = page();
        QStringList titles;
        for (QLabel* title : view->findChild<QScrollArea*>()->widget()->findChildren<QLabel*>(QStringLiteral("dayTitle")))
            titles.append(title->text());
        ASSERT_EQ(titles.size(), 30) << days;
        EXPECT_EQ(titles.mid(0, 2), (QStringList{QStringLiteral("Today"), QStringLiteral("Yesterday")}));
        EXPECT_EQ(titles.at(2), QStringLiteral("Monday 9 March"));
        EXPECT_EQ(named(*view, QStringLiteral("olderDays")) != nullptr, days == 31);
    }
}

TEST_F(ActivityPageLog, ForgetAsksFirstThenEmptiesTheLogAndItsFile)
{
    record({activityEvent(ActivityKind::cleanup, 1'500'000'000, activityNow.addDays(-1)),
            activityEvent(ActivityKind::compress, 300, activityNow, std::nullopt, 1, QStringLiteral("1 photo"))});
    auto view = page();
    EXPECT_EQ(view->subtitle(), QStringLiteral("1.5 GB moved to the Trash"));
    EXPECT_EQ(named<UI::DiskFigure>(*view, QStringLiteral("cleanupsFigure"))->unit(), QStringLiteral("cleanup"));
    EXPECT_EQ(named(*view, QStringLiteral("smallerCopies"))->text(), QStringLiteral("1 smaller copy made"));
    EXPECT_EQ(named(*view, QStringLiteral("originalsKept"))->text(), QStringLiteral("300 B smaller, originals kept"));

    view->forgetButton()->click();
    EXPECT_EQ(m_log.events().size(), 2);
    m_answer = true;
    view->forgetButton()->click();
    m_log.waitForSaves();
    EXPECT_TRUE(m_log.events().isEmpty());
    EXPECT_TRUE(Core::DiskActivityLog(m_log.filePath()).events().isEmpty());
    EXPECT_TRUE(dynamic_cast<UI::PageEmptyState*>(view->findChild<QScrollArea*>()->widget()));
}

TEST_F(ActivityPageLog, CleanupHistoryFullRendersOffscreenForScreenshots)
{
    QTemporaryDir home;
    const QString cache = home.filePath(QStringLiteral(".cache"));
    SnapshotStore(m_folder.path())
        .save({{QUuid::createUuid(), activityNow.addDays(-2), {{cache, 2'000'000'000}, {home.filePath(QStringLiteral(".npm")), 400'000'000}}},
               {QUuid::createUuid(), activityNow.addDays(-1), {{cache, 2'600'000'000}, {home.filePath(QStringLiteral(".npm")), 150'000'000}}}});
    StorageService storage({HomePlaces::under(home.path()), home.filePath(QStringLiteral("Downloads")), {}, SnapshotStore(m_folder.path()),
                            &m_log, nullptr, nullptr, [] { return activityNow; }});
    record({activityEvent(ActivityKind::cleanup, 3'200'000'000, activityNow.addDays(-60)),
            activityEvent(ActivityKind::uninstall, 900'000'000, activityNow.addDays(-30), std::nullopt, 1, QStringLiteral("Sample Tool")),
            activityEvent(ActivityKind::scan, 0, activityNow.addDays(-3), 42.5, 0, QStringLiteral("Data")),
            activityEvent(ActivityKind::cleanup, 1'250'000'000, activityNow.addDays(-2)),
            activityEvent(ActivityKind::compress, 80'000'000, activityNow.addDays(-1), std::nullopt, 3, QStringLiteral("3 photos")),
            activityEvent(ActivityKind::scan, 0, activityNow.addSecs(-7200), 3.24, 0, QString()),
            activityEvent(ActivityKind::uninstall, 450'000'000, activityNow.addSecs(-3600), std::nullopt, 1, QStringLiteral("Old Editor"))});
    auto view = page(&storage, 1100);
    auto* totals = view->findChild<QScrollArea*>()->widget()->findChild<Features::Storage::RowOrGrid*>(QStringLiteral("totals"));
    ASSERT_TRUE(totals);
    EXPECT_TRUE(totals->isRow());
    auto* weekChart = named<ActivityWeekChart>(*view, QStringLiteral("weekChart"));
    ASSERT_TRUE(weekChart);
    EXPECT_EQ(weekChart->height(), 170);
    EXPECT_EQ(weekChart->accessibleDescription(),
              QStringLiteral("Jan 5: 3.2 GB from cleanups; Feb 9: 900 MB from uninstalls; This week: 1.2 GB from cleanups, 450 MB from uninstalls"));
    view->resize(1100, 1500);
    QCoreApplication::processEvents();
    shownPicture(*view, QSize(), QStringLiteral("cleanup-history.png"));

    view->resize(700, 900);
    QCoreApplication::processEvents();
    EXPECT_FALSE(totals->isRow());
}
