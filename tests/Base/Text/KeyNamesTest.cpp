#include "Base/Text/KeyNames.h"

#include <gtest/gtest.h>

using Base::KeyNames;

TEST(KeyNames, NamesKeysAsTheDesktopDoesAndReadsItsOwnNamesBack)
{
    const struct {
        const char* key;
        const char* shown;
    } cases[] = {
        {"return", "Return"}, {"\r", "Return"},     {" ", "Space"},         {"escape", "Esc"},  {"BackSpace", "Backspace"},
        {"Delete", "Del"},    {"Page_Up", "PgUp"},  {"Next", "PgDown"},     {"grave", "`"},     {"bracketleft", "["},
        {"k", "K"},           {"F5", "F5"},         {".", "."},             {"+", "+"},
    };
    for (const auto& c : cases) {
        const QString shown = KeyNames::key(QString::fromUtf8(c.key));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.key;
        EXPECT_EQ(KeyNames::key(shown), shown) << "a shown name reads as itself: " << c.key;
    }
    EXPECT_EQ(KeyNames::combination(KeyNames::super | KeyNames::shift | KeyNames::alt | KeyNames::control, QStringLiteral("space")),
              "Ctrl+Alt+Shift+Super+Space");
    EXPECT_EQ(KeyNames::combination(0, QStringLiteral("tab")), "Tab");
}
