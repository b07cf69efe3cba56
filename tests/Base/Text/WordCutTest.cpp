#include "Base/Text/WordCut.h"

#include <gtest/gtest.h>

// Six pixels a character ("…" one too).
TEST(WordCut, CutsAfterTheLastWholeWordThatFitsAndBetweenCharactersOnlyInALoneWord)
{
    const auto widthOf = [](const QString& text) { return 6.0 * text.size(); };
    const struct {
        const char* text;
        double width;
        const char* shown;
    } cases[] = {
        {"No index", 48, "No index"},
        {"No index", 47.9, "No…"},
        {"No sound server answers", 78, "No sound…"},
        // "No sound server" alone would fit in 93; with its ellipsis it does not.
        {"No sound server answers", 93, "No sound…"},
        {"No sound server answers", 96, "No sound server…"},
        {"Needs a shortcut…", 60, "Needs a…"},
        {"Needs a shortcut…", 102, "Needs a shortcut…"},
        {"Supercalifragilistic", 66, "Supercalif…"},
        {"Supercalifragilistic", 65.9, "Supercali…"},
        {"Supercalifragilistic words", 66, "Supercalif…"},
        {"Supercalifragilistic", 12, "S…"},
        {"Anything", 6, "…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base::WordCut::fitted(QString::fromUtf8(c.text), c.width, widthOf), QString::fromUtf8(c.shown))
            << c.text << " in " << c.width;
}

// A word of emoji, of letters outside the first plane or of letters with
// combining marks is cut between whole characters, never inside one, though
// a part of one would fit (six pixels a UTF-16 unit, as above).
TEST(WordCut, ALoneWordIsCutBetweenWholeCharacters)
{
    const auto widthOf = [](const QString& text) { return 6.0 * text.size(); };
    const struct {
        const char* text;
        double width;
        const char* shown;
    } cases[] = {
        {"😀😀😀", 12, "…"},
        {"😀😀😀", 18, "😀…"},
        {"𝒜𝒷𝒸𝒹", 36, "𝒜𝒷…"},
        // "e" with a combining acute accent, twice, then "f".
        {"e\u0301e\u0301f", 24, "e\u0301…"},
        // A thumb and its skin tone are one character.
        {"👍🏽👍🏽👍🏽", 24, "…"},
        {"👍🏽👍🏽👍🏽", 30, "👍🏽…"},
        // With an Oriya letter in the word, Qt's finder errs: the pair still holds.
        {"😀😀\u0b2c", 24, "😀…"},
    };
    for (const auto& c : cases) {
        const QString shown = Base::WordCut::fitted(QString::fromUtf8(c.text), c.width, widthOf);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.text << " in " << c.width;
        EXPECT_TRUE(shown.isValidUtf16()) << c.text << " in " << c.width;
    }
}
