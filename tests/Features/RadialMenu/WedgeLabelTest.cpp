#include "Features/RadialMenu/WedgeLabel.h"

#include <gtest/gtest.h>

using Features::RadialMenu::WedgeLabel;

// Six pixels a character ("…" one too): a 66-pixel line holds eleven.
TEST(WedgeLabel, ALabelTakesASecondLineBeforeItIsCutAndIsCutOnlyAtAWord)
{
    const auto widthOf = [](const QString& text) { return 6.0 * text.size(); };
    const struct {
        const char* label;
        QList<double> widths;
        QStringList lines;
    } cases[] = {
        {"Processes", {66}, {"Processes"}},
        {"Exactly Elev", {72}, {"Exactly Elev"}},
        {"Exactly Elev", {71.9}, {"Exactly…"}},
        // A label that fits is kept as typed, its spaces too.
        {"Two  spaces", {66}, {"Two  spaces"}},
        {"Clipboard History", {66}, {"Clipboard…"}},
        {"Clipboard History", {66, 66}, {"Clipboard", "History"}},
        {"Copy Text from Screen", {66, 66}, {"Copy Text", "from Screen"}},
        {"Pick a Colour…", {66, 66}, {"Pick a", "Colour…"}},
        // Two words that each fill a line exactly, and two that together do.
        {"Abcdefghijk Lmnopqrstuv", {66, 66}, {"Abcdefghijk", "Lmnopqrstuv"}},
        {"Abcde Fghij Klm", {66, 66}, {"Abcde Fghij", "Klm"}},
        {"Screenshot an Area of the Screen", {66, 66}, {"Screenshot", "an Area of…"}},
        {"Screenshot an Area of the Screen", {66, 48}, {"Screenshot", "an Area…"}},
        // One word wider than its line is the only cut between characters:
        // it keeps as many as fit, "…" included, to the pixel.
        {"Supercalifragilistic", {66, 66}, {"Supercalif…"}},
        {"Supercalifragilistic", {65.9, 66}, {"Supercali…"}},
        {"A Supercalifragilistic", {66, 66}, {"A", "Supercalif…"}},
        {"Abcdefghijk Lmnopqrstuvw", {66, 66}, {"Abcdefghijk", "Lmnopqrstu…"}},
        {"Anything", {3}, {"…"}},
        {"Anything", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WedgeLabel::fitted(QString::fromUtf8(c.label), c.widths, widthOf), c.lines)
            << c.label << " in " << c.widths.size() << " lines";
}
