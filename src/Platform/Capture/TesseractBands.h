#pragma once

#include <QList>
#include <QRect>

namespace Platform::Linux {

// How a page is read in bands side by side so that each line reads exactly
// as a reading of the whole page reads it. Every band's engine lays out the
// whole page itself, so its lines, their boxes and the parts of the picture
// it reads each one from are those of the whole reading. It is then given
// the picture from `readFrom` down, the lines above that row being left out
// unread, and stopped after its band's last line in the engine's reading
// order. The first band is read by the engine that laid the page out to
// plan the bands, from the top.
//
// A line the band reads although it is not its own (one beside its lines in
// another column, or one above whose part reaches below `readFrom`) is read
// for nothing: the rows where a band starts are chosen so that this waste,
// the further engines' layouts and the bands' own lines come out even.
class TesseractBands {
public:
    // A line of the layout, in the engine's reading order, with the rows of
    // the picture it is read from.
    struct Line {
        QRect box;
        int readTop = 0;
        int readBottom = 0; // inclusive
    };
    struct Band {
        qsizetype first = 0;
        qsizetype end = 0; // past its last line
        int readFrom = 0;

        bool operator==(const Band&) const = default;
    };

    // The engine reads each line scaled to this height: its work follows
    // the line's width at that height.
    static constexpr int engineLineHeight = 36;
    // How far the rows a line is read from may lie from where they are
    // reckoned (rounded baselines, a line's slant).
    static constexpr int rowError = 3;

    // What reading `line` costs a band given the picture from row `from`
    // down, in the engine's columns of work: nothing when it is left out,
    // its width at the engine's height when it is whole, and for a line cut
    // short the width its remaining strip is stretched to, twice (a strip
    // reads doubtfully, and the engine then reads it again inverted). A cut
    // within `rowError` of a line's last row could leave a strip a pixel or
    // two high, stretched dozens of times: never chosen.
    static double cost(const Line& line, int from);

    // The row a band of lines [first, end) reads from (at most `rowError`
    // above its highest line) where the lines before it cost least, and
    // that cost.
    struct Start {
        int readFrom = 0;
        double waste = 0;
    };
    static Start startOf(const QList<Line>& lines, qsizetype first, qsizetype end);

    // At most `most` bands (exactly that many, where there are lines enough,
    // with `exactly`) over `lines`, cut so that the longest is shortest, each
    // further band also paying `layoutCost` for its own layout; a further
    // band only where it shortens the longest by at least the work it adds
    // to the bands' together (its layout, the lines it reads for nothing).
    static QList<Band> plan(const QList<Line>& lines, int most, double layoutCost, bool exactly = false);
};

} // namespace Platform::Linux
