#include "UI/Kit/DiskFigure.h"
#include "UI/Monitor/MonitorBar.h"
#include "UI/Monitor/MonitorCaption.h"
#include "UI/Monitor/MonitorChip.h"
#include "UI/Monitor/MonitorFill.h"
#include "UI/Monitor/MonitorSparkline.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(MonitorSparkline, PointsSpanTheWidthAndClampToOnePointInsideTheEdges)
{
    struct Case {
        QList<double> values;
        QList<QPointF> expected;
    };
    const QSizeF area(200, 34);
    const QList<Case> cases{
        {{0.5, 0.5}, {{0, 17}, {200, 17}}},
        {{1.3, -0.2, notANumber}, {{0, 1}, {100, 33}, {200, 33}}},
        {{1.0, 0.0, 0.25, 0.75, 1.0}, {{0, 1}, {50, 33}, {100, 25}, {150, 9}, {200, 1}}},
        {{0.4}, {{0, 20.2}}},
        {{}, {}},
    };
    for (const Case& entry : cases) {
        const QList<QPointF> points = UI::MonitorSparkline::points(entry.values, area);
        ASSERT_EQ(points.size(), entry.expected.size());
        for (qsizetype index = 0; index < points.size(); ++index) {
            EXPECT_NEAR(points[index].x(), entry.expected[index].x(), 1e-9) << index;
            EXPECT_NEAR(points[index].y(), entry.expected[index].y(), 1e-9) << index;
        }
    }
}

TEST(MonitorBar, FillFollowsTheShareClampedAndEmptyForNonsense)
{
    struct Case {
        double fraction;
        double width;
    };
    const QList<Case> cases{{0.5, 50}, {1.4, 100}, {1.0, 100}, {0.0, 0}, {-0.2, 0}, {notANumber, 0}};
    for (const Case& entry : cases)
        EXPECT_DOUBLE_EQ(UI::MonitorBar::fillWidth(entry.fraction, 100), entry.width) << entry.fraction;
}

TEST(MonitorCaption, StaysOnOneLineAndEndsInAnEllipsisWhenNarrow)
{
    UI::MonitorCaption caption(QStringLiteral("Range 1200 to 6000 rpm, and a great deal more besides"), Qt::red);
    const int lineHeight = caption.sizeHint().height();
    caption.resize(80, lineHeight);
    EXPECT_TRUE(caption.shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(caption.minimumSizeHint().height(), lineHeight);
    EXPECT_EQ(caption.palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST(MonitorPieces, BarAndSparklineShareTheSlotAndTheFillTakesTheRest)
{
    QWidget card;
    auto* column = new QVBoxLayout(&card);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new UI::MonitorBar(0.5, Qt::blue, UI::MonitorSparkline::lineHeight);
    auto* line = new UI::MonitorSparkline({0.1, 0.9}, Qt::blue);
    auto* figure = new UI::DiskFigure(QStringLiteral("12.3"), QStringLiteral("GB"), 30);
    column->addWidget(figure);
    column->addWidget(bar);
    column->addWidget(line);
    column->addWidget(new UI::MonitorChip(QStringLiteral("16 GB")));
    auto* fill = new UI::MonitorFill;
    column->addWidget(fill);
    card.resize(300, 400);
    card.show();
    EXPECT_EQ(bar->height(), line->height());
    EXPECT_GT(fill->height(), 100);
    EXPECT_GT(figure->sizeHint().width(), UI::DiskFigure(QStringLiteral("12.3"), QString(), 30).sizeHint().width());
}
