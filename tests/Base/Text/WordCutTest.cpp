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
