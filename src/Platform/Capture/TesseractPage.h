#pragma once

#include "Platform/Capture/TesseractBands.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace tesseract {
class TessBaseAPI;
}

namespace Platform::Linux {

struct TesseractFunctions;

// One engine reading one page at the size it is read at: the page laid out,
// then recognised whole or as one of its bands, and the lines it read.
class TesseractPage {
public:
    // The engine's layout: its text lines in reading order, each with the
    // block it belongs to, numbered in that order.
    struct Layout {
        QList<TesseractBands::Line> lines;
        QList<int> blocks;
        // Whether the rows each line is read from are known, which banding
        // needs.
        bool readRowsKnown = false;

        QList<int> lineHeights() const;
        bool sameLines(const Layout& other) const;
    };
    // A line the engine read, and which line of the layout it is.
    struct ReadLine {
        qsizetype line = -1;
        QRect box;
        QString text;
    };

    TesseractPage(const TesseractFunctions& tesseract, tesseract::TessBaseAPI* engine);

    // The grey picture the engine reads; the engine keeps its own copy.
    void show(const QImage& grey);
    // Nothing when the engine finds no layout (a blank page).
    std::optional<Layout> layOut();
    // The whole page, from its layout; false when recognition failed.
    bool recognise();
    // One band of a page laid out as `layout`: the engine's picture cut to
    // the rows from `band.readFrom` down, recognition stopped at the band's
    // end unless it is the last. False when recognition failed.
    bool recogniseBand(const QImage& grey, const Layout& layout, const TesseractBands::Band& band, bool last);
    // Every line read with text, each placed on the layout's line whose box
    // it covers most (-1 for none).
    QList<ReadLine> readLines(const Layout& layout);
    void clear();

private:
    bool cutPictureAbove(const QImage& grey, int row);

    const TesseractFunctions& m_tesseract;
    tesseract::TessBaseAPI* m_engine;
};

} // namespace Platform::Linux
