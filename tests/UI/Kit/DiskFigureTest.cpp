#include "UI/Kit/DiskFigure.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(DiskFigure, SplitsASizeAtItsLastSpaceAndHidesAnEmptyUnit)
{
    EXPECT_EQ(UI::DiskFigure::split(QStringLiteral("4.2 GB")), (UI::DiskFigure::Parts{QStringLiteral("4.2"), QStringLiteral("GB")}));
    EXPECT_EQ(UI::DiskFigure::split(QStringLiteral("12")), (UI::DiskFigure::Parts{QStringLiteral("12"), {}}));
    EXPECT_EQ(UI::DiskFigure::bytes(-3), (UI::DiskFigure::Parts{QStringLiteral("0"), QStringLiteral("B")}));
    EXPECT_EQ(UI::DiskFigure::bytes(1'500'000'000), (UI::DiskFigure::Parts{QStringLiteral("1.5"), QStringLiteral("GB")}));

    QWidget holder;
    auto* figure = new UI::DiskFigure(QStringLiteral("3"), QString(), 26, &holder);
    holder.show();
    EXPECT_EQ(figure->value(), QStringLiteral("3"));
    EXPECT_TRUE(figure->findChildren<QLabel*>().at(1)->isHidden());
    figure->setParts({QStringLiteral("3"), QStringLiteral("cleanups")});
    EXPECT_FALSE(figure->findChildren<QLabel*>().at(1)->isHidden());
}
