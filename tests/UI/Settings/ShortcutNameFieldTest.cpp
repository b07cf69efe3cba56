#include "UI/Settings/ShortcutNameField.h"

#include <gtest/gtest.h>

TEST(ShortcutNameField, NamesAreCheckedOnlyAgainstAListedLibrary)
{
    const std::optional<QStringList> library = QStringList{QStringLiteral("Focus On")};
    EXPECT_EQ(UI::ShortcutNameField::missingWarning(QStringLiteral(" Focus On\t"), library), QString());
    EXPECT_EQ(UI::ShortcutNameField::missingWarning(QStringLiteral("focus On"), library),
              QStringLiteral("No script called \u201Cfocus On\u201D in your scripts folder"));
    EXPECT_EQ(UI::ShortcutNameField::missingWarning(QStringLiteral("  "), library), QString());
    EXPECT_EQ(UI::ShortcutNameField::missingWarning(QStringLiteral("Other"), std::nullopt), QString());
    EXPECT_EQ(UI::ShortcutNameField::missingWarning(QStringLiteral("Other"), std::optional<std::optional<QStringList>>(std::nullopt)), QString());
}
