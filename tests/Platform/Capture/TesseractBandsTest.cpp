#include "Platform/Capture/TesseractBands.h"

#include <gtest/gtest.h>

#include <algorithm>

using Platform::Linux::TesseractBands;

namespace {

// Lines 600 px wide of 16 px text, 24 px apart, each read from 32 rows: a
// line's rows reach 8 rows into the next one's.
TesseractBands::Line bandsLine(int left, int top, int width = 600)
{
    return {QRect(left, top, width, 16), top - 10, top + 21};
}

QList<TesseractBands::Line> bandsColumn(int left, int top, int count, int width = 600)
{
    QList<TesseractBands::Line> lines;
    for (int line = 0; line < count; ++line)
        lines.append(bandsLine(left, top + line * 24, width));
    return lines;
}

// Every line of a band is read whole from where it starts, and the bands
// follow one another over all the lines.
void expectBandsCover(const QList<TesseractBands::Line>& lines, const QList<TesseractBands::Band>& bands)
{
    ASSERT_FALSE(bands.isEmpty());
    qsizetype next = 0;
    for (const TesseractBands::Band& band : bands) {
        EXPECT_EQ(band.first, next);
        EXPECT_GT(band.end, band.first);
        for (qsizetype line = band.first; line < band.end; ++line)
            EXPECT_LE(band.readFrom, lines.at(line).readTop - TesseractBands::rowError) << "line " << line;
        next = band.end;
    }
    EXPECT_EQ(next, lines.size());
    EXPECT_EQ(bands.first().readFrom, 0);
}

} // namespace

TEST(TesseractBands, ALineCostsItsWidthAtTheEnginesHeightOrMoreWhenCut)
{
    const TesseractBands::Line line = bandsLine(0, 100); // read from rows 90 to 121
    const double whole = 600.0 * 36 / 32;
    EXPECT_DOUBLE_EQ(TesseractBands::cost(line, 0), whole);
    EXPECT_DOUBLE_EQ(TesseractBands::cost(line, 87), whole);
    // Cut after its top eight rows: the rest stretched and read twice.
    EXPECT_DOUBLE_EQ(TesseractBands::cost(line, 98), 2 * 600.0 * 36 / 24);
    // Within the rows' error of its last: never.
    EXPECT_EQ(TesseractBands::cost(line, 120), std::numeric_limits<double>::infinity());
    EXPECT_EQ(TesseractBands::cost(line, 123), std::numeric_limits<double>::infinity());
    EXPECT_EQ(TesseractBands::cost(line, 125), 0);
}

// Where a band's lines follow closely on those above, it starts just below
// the second line above it, leaving the line above it mostly whole rather
// than a thin strip of it stretched tall.
TEST(TesseractBands, ABandStartsWhereTheLinesAboveCostLeast)
{
    const QList<TesseractBands::Line> lines = bandsColumn(40, 30, 10);
    const TesseractBands::Start start = TesseractBands::startOf(lines, 5, 10);
    EXPECT_EQ(start.readFrom, lines.at(3).readBottom + TesseractBands::rowError + 1);
    EXPECT_DOUBLE_EQ(start.waste, TesseractBands::cost(lines.at(4), start.readFrom));
    EXPECT_LT(start.waste, TesseractBands::cost(lines.at(4), lines.at(5).readTop - TesseractBands::rowError));
    // Lines set far apart leave the line above out whole.
    QList<TesseractBands::Line> spaced;
    for (int line = 0; line < 6; ++line)
        spaced.append(bandsLine(40, 30 + line * 60));
    EXPECT_EQ(TesseractBands::startOf(spaced, 3, 6).waste, 0);
}

TEST(TesseractBands, PlansBandsThatCoverTheLinesEvenly)
{
    // Thirty lines in two bands: the second pays for its own layout and
    // its start, so it takes fewer lines.
    const QList<TesseractBands::Line> page = bandsColumn(40, 30, 30);
    const QList<TesseractBands::Band> two = TesseractBands::plan(page, 2, 1500, true);
    ASSERT_EQ(two.size(), 2);
    expectBandsCover(page, two);
    EXPECT_GT(two.at(0).end - two.at(0).first, two.at(1).end - two.at(1).first);
    for (int bands = 1; bands <= 4; ++bands)
        expectBandsCover(page, TesseractBands::plan(page, bands, 1500, true));
    // As many bands as asked for, or lines there are.
    EXPECT_EQ(TesseractBands::plan(page, 4, 1500, true).size(), 4);
    EXPECT_EQ(TesseractBands::plan(bandsColumn(40, 30, 3), 4, 1500, true).size(), 3);
    EXPECT_EQ(TesseractBands::plan({}, 4, 1500, true), QList<TesseractBands::Band>({{0, 0, 0}}));
    // Unless made to, no more bands than save as much time as they cost:
    // a few short lines are read whole, thirty in two bands, and a third
    // and fourth pay only on a longer page.
    EXPECT_EQ(TesseractBands::plan(bandsColumn(40, 30, 4, 100), 4, 1500).size(), 1);
    EXPECT_EQ(TesseractBands::plan(page, 4, 1500).size(), 2);
    EXPECT_EQ(TesseractBands::plan(bandsColumn(40, 30, 120), 4, 1500).size(), 4);
}

// Two columns side by side and a block below them: a band that starts with
// the second column reads every line of the first beside it for nothing, so
// the bands are cut elsewhere.
TEST(TesseractBands, KeepsABandFromStartingBesideTheLinesBeforeIt)
{
    QList<TesseractBands::Line> page = bandsColumn(40, 30, 10, 300);
    page += bandsColumn(400, 30, 10, 300);
    page += bandsColumn(40, 300, 10, 660);
    const QList<TesseractBands::Band> two = TesseractBands::plan(page, 2, 1000, true);
    expectBandsCover(page, two);
    EXPECT_NE(two.at(1).first, 10);
    const double atSecondColumn = TesseractBands::startOf(page, 10, 30).waste;
    EXPECT_LT(TesseractBands::startOf(page, two.at(1).first, 30).waste, atSecondColumn);
}
