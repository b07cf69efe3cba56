#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/SelectionChip.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QIcon solidIcon(const QColor& colour)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

TEST(SelectionChip, ShowsTheFileIconForAFileAndTheSymbolOtherwise)
{
    QStringList asked;
    const UI::SelectionChip::IconProvider icons = [&](const QString& path) {
        asked.append(path);
        return solidIcon(Qt::red);
    };

    UI::SelectionChip file({QStringLiteral("report.pdf"), QStringLiteral("Documents"), QStringLiteral("doc.text"),
                            QStringLiteral("/home/someone/Documents/report.pdf")},
                           icons);
    EXPECT_EQ(asked, QStringList{QStringLiteral("/home/someone/Documents/report.pdf")});
    EXPECT_EQ(file.icon()->size(), QSize(16, 16));
    const QImage shown = file.icon()->pixmap().toImage();
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(16, 16));
    EXPECT_EQ(QColor(shown.pixel(8, 8)), QColor(Qt::red));

    asked.clear();
    UI::SelectionChip text({QStringLiteral("“Meeting at noon”"), QStringLiteral("Selected text"),
                            QStringLiteral("text.cursor"), std::nullopt},
                           icons);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(text.icon()->pixmap().isNull());
    EXPECT_NE(QColor(text.icon()->pixmap().toImage().pixel(8, 8)), QColor(Qt::red));
}

TEST(SelectionChip, CutsLongTextsToOneLineAndNeverGrowsPastItsWidth)
{
    const QString longTitle = QStringLiteral("A very long file name that keeps going well past any chip ").repeated(3);
    UI::SelectionChip chip({longTitle, QStringLiteral("In a folder with a long name as well, deep down somewhere"),
                            QStringLiteral("doc.text"), std::nullopt},
                           {});
    chip.adjustSize();
    chip.show();
    EXPECT_LE(chip.width(), UI::SelectionChip::maximumWidth);
    EXPECT_TRUE(chip.title()->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(chip.title()->height(), chip.title()->fontMetrics().height());
    EXPECT_EQ(chip.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    UI::SelectionChip shortChip({QStringLiteral("a.txt"), QStringLiteral("Home"), QStringLiteral("doc.text"), std::nullopt},
                                {});
    shortChip.adjustSize();
    EXPECT_LT(shortChip.width(), UI::SelectionChip::maximumWidth);
    EXPECT_EQ(shortChip.height(), chip.height());
}
