#include "Shell/Palette/SelectionTarget.h"

#include <gtest/gtest.h>

using Shell::SelectionTarget;

TEST(SelectionTarget, ChipsNameTextAndFiles)
{
    const QString text = QStringLiteral("Line one\r\nline two\u2028three ") + QString(480, QLatin1Char('x'));
    const auto chip = SelectionTarget::ofText(text).chip("Notes");
    EXPECT_EQ(chip.title, QStringLiteral("\u201cLine one line two three xxxxxxxx\u2026\u201d"));
    EXPECT_EQ(chip.detail, QStringLiteral("Selected in Notes, %1 characters").arg(text.size() - 1));
    EXPECT_EQ(chip.symbol, "text.cursor");
    EXPECT_EQ(SelectionTarget::excerpt("\tshort\n", 32), QStringLiteral("\u201cshort\u201d"));

    const auto one = SelectionTarget::ofFiles({QUrl::fromLocalFile("/home/me/Report.pdf")}).chip(std::nullopt);
    EXPECT_EQ(one, (Shell::PaletteTarget{"Report.pdf", "Selected", "doc", QString("/home/me/Report.pdf")}));
    const auto three = SelectionTarget::ofFiles({QUrl("file:///a"), QUrl("file:///b"), QUrl("file:///c")}).chip("Files");
    EXPECT_EQ(three, (Shell::PaletteTarget{"3 items", "Selected in Files", "doc.on.doc", std::nullopt}));
}
