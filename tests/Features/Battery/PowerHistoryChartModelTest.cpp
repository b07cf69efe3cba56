#include "Features/Battery/PowerHistoryChartModel.h"

#include "Features/Battery/PowerHistory.h"

#include <gtest/gtest.h>

using Features::Battery::PowerHistory;
using Features::Battery::PowerHistoryChartModel;
using Features::Battery::PowerSample;

namespace {

const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// Samples as (seconds before now, level, charging).
PowerHistory historyOf(const QList<std::tuple<double, int, bool>>& samples)
{
    PowerHistory history;
    for (const auto& [before, percentage, charging] : samples)
        history.samples.append({now.addMSecs(qint64(-before * 1000)), percentage, charging});
    return history;
}

} // namespace

TEST(PowerHistoryChartModel, TheHeaderNeedsTwoSamplesAndTheChartARunOfTwo)
{
    const struct {
        const char* what;
        PowerHistory history;
        bool summary;
        bool chart;
    } cases[] = {
        {"nothing", historyOf({}), false, false},
        {"one sample", historyOf({{600, 80, false}}), false, false},
        {"two runs of one", historyOf({{1300, 80, false}, {600, 78, false}}), true, false},
        {"a lone sample beside a run", historyOf({{5000, 90, false}, {900, 80, false}, {600, 78, false}}), true, true},
        {"older than six hours", historyOf({{30000, 90, false}, {29700, 89, false}}), false, false},
    };
    for (const auto& c : cases) {
        const auto model = PowerHistoryChartModel::of(c.history, now);
        EXPECT_EQ(model.summary.has_value(), c.summary) << c.what;
        EXPECT_EQ(model.showsChart(), c.chart) << c.what;
    }
    const auto model = PowerHistoryChartModel::of(historyOf({{5000, 90, false}, {900, 80, false}, {600, 78, false}}), now);
    EXPECT_EQ(model.summary, (PowerHistoryChartModel::Summary{90, 78}));
    EXPECT_EQ(model.lines({360, 46}).size(), 1); // the lone sample draws nothing
}

TEST(PowerHistoryChartModel, PointsSpanSixHoursAcrossTheWidthAndStayInside)
{
    const auto model = PowerHistoryChartModel::of({}, now);
    const QSizeF size(360, 46);
    const struct {
        double before;
        int percentage;
        QPointF point;
    } cases[] = {
        {21600, 100, {0, 0}},  {10800, 50, {180, 23}}, {0, 0, {360, 46}},
        {-30, 75, {360, 11.5}}, // up to a minute ahead still shows, at the edge
        {5400, 120, {270, 0}},  {5400, -5, {270, 46}},
    };
    for (const auto& c : cases) {
        const QPointF point = model.point({now.addMSecs(qint64(-c.before * 1000)), c.percentage, false}, size);
        EXPECT_DOUBLE_EQ(point.x(), c.point.x()) << c.before;
        EXPECT_DOUBLE_EQ(point.y(), c.point.y()) << c.before;
    }
}

TEST(PowerHistoryChartModel, ARunIsGreenOnlyWhenItsLastSampleCharges)
{
    const auto model = PowerHistoryChartModel::of(historyOf({{9000, 40, true},
                                                             {8700, 60, true},
                                                             {8400, 62, false},
                                                             {3000, 50, false},
                                                             {2700, 70, true}}),
                                                  now);
    const auto lines = model.lines({360, 46});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[0].charging);
    EXPECT_EQ(lines[0].points.size(), 3);
    EXPECT_TRUE(lines[1].charging);
}
