#include "Features/RadialMenu/WedgeLabel.h"

#include <gtest/gtest.h>

using Features::RadialMenu::WedgeLabel;

// Six pixels a character: 71 pixels hold eleven.
TEST(WedgeLabel, ALabelTooWideEndsAfterItsLastWholeWordUnlessThatDropsMuchMore)
{
    const auto widthOf = [](const QString& text) { return 6.0 * text.size(); };
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"Processes", "Processes"},
        {"Keep awake…", "Keep awake…"},
        {"Clipboard His…", "Clipboard…"},
        {"Copy Text fro…", "Copy Text…"},
        {"Screenshot an…", "Screenshot…"},
        // "Pick a…" would keep four characters fewer than "Pick a Col…".
        {"Pick a Colour…", "Pick a Col…"},
        {"Supercalifragilistic", "Supercalif…"},
        {"A Supercalifragilistic", "A Supercal…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WedgeLabel::fitted(QString::fromUtf8(c.label), 71, widthOf), QString::fromUtf8(c.shown)) << c.label;
    EXPECT_EQ(WedgeLabel::fitted(QStringLiteral("Anything"), 3, widthOf), QStringLiteral("…"));
}
