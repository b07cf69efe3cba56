#include "Features/Storage/Activity/ActivityWeekChartLayout.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <limits>

using namespace Features::Storage;
using Layout = ActivityWeekChartLayout;
using ChartKind = Core::DiskActivityEvent::Kind;

namespace {

// Twelve weeks from Monday 22 December 2025, the last one this week.
QList<Core::DiskActivityLog::Week> twelveWeeks(const QMap<int, QMap<ChartKind, qint64>>& moved)
{
    const QDateTime first(QDate(2025, 12, 22), QTime(0, 0), QTimeZone::utc());
    QList<Core::DiskActivityLog::Week> weeks;
    for (int index = 0; index < 12; ++index)
        weeks.append({first.addDays(7 * index), moved.value(index)});
    return weeks;
}

// 40 px of byte labels and gap on the left, a 110 px tall plot: a column is
// 30 px wide and the tenth above 1 GB puts 10 MB on each pixel.
const QSizeF chartSize(400, 132);
const Layout::Metrics chartMetrics{34, 12};
const QRectF chartPlot(40, 6, 360, 110);

} // namespace

TEST(ActivityWeekChartLayout, StacksEachWeekOnTheScaleOfTheTallestAndLightsThisWeek)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    struct Case {
        const char* name;
        QList<Core::DiskActivityLog::Week> weeks;
        qint64 tallest;
        QStringList byteTexts;
        QList<Layout::Bar> bars;
        std::optional<QRectF> currentColumn;
        QString description;
    };
    const QString nothing = QStringLiteral("Nothing moved to the Trash in these weeks");
    const QStringList oneByteScale{QStringLiteral("0 B"), QStringLiteral("0 B"), QStringLiteral("1 B")};
    const Case cases[] = {
        {"no weeks", {}, 1, oneByteScale, {}, std::nullopt, nothing},
        {"all zero", twelveWeeks({{4, {{ChartKind::scan, 0}}}, {7, {{ChartKind::cleanup, -500}}}}), 1, oneByteScale, {},
         QRectF(370, 6, 30, 110), nothing},
        {"one tall week",
         twelveWeeks({{3, {{ChartKind::cleanup, 600'000'000}, {ChartKind::uninstall, 400'000'000}, {ChartKind::scan, 0}}},
                      {5, {{ChartKind::compress, 900'000'000'000}}},
                      {11, {{ChartKind::cleanup, 100'000'000}}}}),
         1'000'000'000,
         {QStringLiteral("0 B"), QStringLiteral("500 MB"), QStringLiteral("1.0 GB")},
         {{QRectF(136, 56, 18, 60), ChartKind::cleanup}, {QRectF(136, 16, 18, 40), ChartKind::uninstall},
          {QRectF(376, 106, 18, 10), ChartKind::cleanup}},
         QRectF(370, 6, 30, 110),
         QStringLiteral("Jan 12: 600 MB from cleanups, 400 MB from uninstalls; This week: 100 MB from cleanups")},
        {"a total too large to add up", twelveWeeks({{0, {{ChartKind::cleanup, most - 1}, {ChartKind::uninstall, most - 1}}}}), most,
         {}, {{QRectF(46, 16, 18, 100), ChartKind::cleanup}, {QRectF(46, 16, 18, 0), ChartKind::uninstall}}, QRectF(370, 6, 30, 110), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout layout = Layout::of(c.weeks);
        EXPECT_EQ(layout.tallest, c.tallest);
        if (!c.byteTexts.isEmpty()) {
            EXPECT_EQ(layout.byteTexts(), c.byteTexts);
        }
        if (!c.description.isEmpty()) {
            EXPECT_EQ(layout.description(), c.description);
        }

        const Layout::Geometry geometry = layout.geometry(chartSize, chartMetrics);
        EXPECT_EQ(geometry.plot, chartPlot);
        EXPECT_EQ(geometry.bars, c.bars);
        EXPECT_EQ(geometry.currentColumn, c.currentColumn);
        ASSERT_EQ(geometry.gridLines.size(), 3);
        EXPECT_DOUBLE_EQ(geometry.gridLines[0], 116);
        EXPECT_NEAR(geometry.gridLines[1], 66, 1e-9);
        EXPECT_NEAR(geometry.gridLines[2], 16, 1e-9);
        ASSERT_EQ(geometry.byteLabels.size(), 3);
        EXPECT_EQ(geometry.byteLabels[1].rect, QRectF(0, 60, 34, 12));
        ASSERT_EQ(geometry.weekLabels.size(), c.weeks.size());
        if (!c.weeks.isEmpty()) {
            EXPECT_EQ(geometry.weekLabels.first(), (Layout::Label{QStringLiteral("Dec 22"), QRectF(40, 120, 30, 12)}));
            EXPECT_EQ(geometry.weekLabels.last(), (Layout::Label{QStringLiteral("This week"), QRectF(370, 120, 30, 12)}));
        }
    }
}
