#include "Features/RadialMenu/UI/RadialActionChooser.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using Features::RadialMenu::RadialActionChooser;

namespace {

QList<Shell::Action> chooserCatalogue(int count)
{
    QList<Shell::Action> rows;
    for (int n = 0; n < count; ++n)
        rows << Shell::Action(Shell::ActionFields{.id = QStringLiteral("row.%1").arg(n, 3, 10, QLatin1Char('0')),
                                                  .title = QStringLiteral("Row %1").arg(n),
                                                  .symbol = QStringLiteral("star"),
                                                  .group = QStringLiteral("Tools")});
    return rows;
}

} // namespace

// Typing narrows the list; Return picks nothing; a click picks its row;
// Escape cancels with nothing picked.
TEST(RadialActionChooser, ClicksPickReturnDoesNotAndEscapeCancels)
{
    RadialActionChooser chooser(chooserCatalogue(120), {});
    EXPECT_EQ(chooser.size(), QSize(440, 440));
    EXPECT_EQ(chooser.list()->count(), 80);
    chooser.show();
    QTest::keyClicks(chooser.searchField(), QStringLiteral("row 11"));
    ASSERT_GT(chooser.list()->count(), 0);
    EXPECT_EQ(chooser.listed().first().id(), QStringLiteral("row.011"));
    QTest::keyClick(chooser.searchField(), Qt::Key_Return);
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(chooser.chosen(), std::nullopt);

    QListWidget* list = chooser.list();
    const QRect first = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    ASSERT_TRUE(chooser.chosen());
    EXPECT_EQ(chooser.chosen()->id(), QStringLiteral("row.011"));

    RadialActionChooser cancelled(chooserCatalogue(3), {});
    cancelled.show();
    QTest::keyClick(cancelled.searchField(), Qt::Key_Escape);
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(cancelled.chosen(), std::nullopt);
}
