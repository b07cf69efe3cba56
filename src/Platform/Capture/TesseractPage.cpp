#include "Platform/Capture/TesseractPage.h"

#include "Platform/Capture/LeptonicaFunctions.h"
#include "Platform/Capture/TesseractFunctions.h"

#include <algorithm>
#include <cmath>

namespace Platform::Linux {

namespace {

// The engine reads a line from its box stretched to the row's ascender and
// descender lines, and this many pixels round that.
constexpr int tesseractPageLinePadding = 4;

// A band's engine watches the words it is about to read: once the next one
// lies on a line past the band's and on none of the band's own (so is a
// later line's whatever boxes overlap), it is stopped.
struct TesseractPageStop {
    const QList<TesseractBands::Line>* lines = nullptr;
    qsizetype end = 0;
    int pageHeight = 0;
    bool asked = false;
};

bool tesseractPageNextWord(ETEXT_DESC* monitor, int left, int right, int top, int bottom)
{
    auto* stop = static_cast<TesseractPageStop*>(TesseractFunctions::loaded()->cancelThis(monitor));
    // The engine's own coordinates, y up from the bottom of the page.
    const QPoint middle((left + right) / 2, stop->pageHeight - (top + bottom) / 2);
    bool own = false;
    bool later = false;
    for (qsizetype line = 0; line < stop->lines->size(); ++line) {
        const QRect& box = stop->lines->at(line).box;
        if (line < stop->end)
            own = own || box.adjusted(-2, -2, 2, 2).contains(middle);
        else
            later = later || box.contains(middle);
    }
    stop->asked = stop->asked || (later && !own);
    return true;
}

bool tesseractPageStopAsked(void* stop, int)
{
    return static_cast<TesseractPageStop*>(stop)->asked;
}

QRect tesseractPageBox(const TesseractFunctions& tesseract, const TessPageIterator* iterator, TessPageIteratorLevel level)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!tesseract.boundingBox(iterator, level, &left, &top, &right, &bottom))
        return {};
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool tesseractPageUpright(const TesseractFunctions& tesseract, TessPageIterator* iterator)
{
    TessOrientation orientation = tesseract::ORIENTATION_PAGE_UP;
    TessWritingDirection direction = tesseract::WRITING_DIRECTION_LEFT_TO_RIGHT;
    TessTextlineOrder order = tesseract::TEXTLINE_ORDER_TOP_TO_BOTTOM;
    float deskew = 0;
    tesseract.orientation(iterator, &orientation, &direction, &order, &deskew);
    return orientation == tesseract::ORIENTATION_PAGE_UP && order == tesseract::TEXTLINE_ORDER_TOP_TO_BOTTOM;
}

// The rows a line is read from: its box, stretched up to its ascender line
// and down to its descender line, padded.
TesseractBands::Line tesseractPageLine(const TesseractFunctions& tesseract, const TesseractRowFunctions* rows,
                                       const TessPageIterator* iterator, const QRect& box, bool* known)
{
    TesseractBands::Line line{box, box.top() - tesseractPageLinePadding, box.bottom() + tesseractPageLinePadding};
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float rowHeight = 0, descenders = 0, ascenders = 0;
    if (!rows || !tesseract.baseline(iterator, tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2)) {
        *known = false;
        return line;
    }
    rows->rowAttributes(iterator, &rowHeight, &descenders, &ascenders);
    // The ascender line is the x-height and ascenders above the baseline,
    // the row's height less its descenders (which are negative).
    const double ascenderLine = std::min(y1, y2) - (rowHeight + descenders);
    const double descenderLine = std::max(y1, y2) - descenders;
    line.readTop = int(std::floor(std::min<double>(box.top(), ascenderLine))) - tesseractPageLinePadding;
    line.readBottom = int(std::ceil(std::max<double>(box.bottom(), descenderLine))) + tesseractPageLinePadding;
    return line;
}

} // namespace

QList<int> TesseractPage::Layout::lineHeights() const
{
    QList<int> heights;
    for (const TesseractBands::Line& line : lines)
        heights.append(line.box.height());
    return heights;
}

bool TesseractPage::Layout::sameLines(const Layout& other) const
{
    return std::equal(lines.cbegin(), lines.cend(), other.lines.cbegin(), other.lines.cend(),
                      [](const auto& a, const auto& b) { return a.box == b.box; });
}

TesseractPage::TesseractPage(const TesseractFunctions& tesseract, tesseract::TessBaseAPI* engine)
    : m_tesseract(tesseract)
    , m_engine(engine)
{
}

void TesseractPage::show(const QImage& grey)
{
    m_tesseract.setPageSegMode(m_engine, tesseract::PSM_AUTO);
    m_tesseract.setImage(m_engine, grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    m_tesseract.setSourceResolution(m_engine, 300);
}

std::optional<TesseractPage::Layout> TesseractPage::layOut()
{
    TessPageIterator* iterator = m_tesseract.analyseLayout(m_engine);
    if (!iterator)
        return std::nullopt;
    const TesseractRowFunctions* rows = TesseractRowFunctions::loaded();
    Layout layout;
    layout.readRowsKnown = rows != nullptr;
    int block = -1;
    do {
        if (block < 0 || m_tesseract.isAtBeginningOf(iterator, tesseract::RIL_BLOCK)) {
            ++block;
            // A line's rows are reckoned upright: a block turned on the page
            // is read with the rest, not in bands.
            layout.readRowsKnown = layout.readRowsKnown && tesseractPageUpright(m_tesseract, iterator);
        }
        const QRect box = tesseractPageBox(m_tesseract, iterator, tesseract::RIL_TEXTLINE);
        if (box.isEmpty())
            continue;
        layout.lines.append(tesseractPageLine(m_tesseract, rows, iterator, box, &layout.readRowsKnown));
        layout.blocks.append(block);
    } while (m_tesseract.pageNext(iterator, tesseract::RIL_TEXTLINE));
    m_tesseract.deletePageIterator(iterator);
    return layout;
}

bool TesseractPage::recognise()
{
    return m_tesseract.recognize(m_engine, nullptr) == 0;
}

bool TesseractPage::recogniseBand(const QImage& grey, const Layout& layout, const TesseractBands::Band& band, bool last)
{
    if (band.readFrom > 0 && !cutPictureAbove(grey, band.readFrom))
        return false;
    if (last)
        return recognise();
    TesseractPageStop stop{&layout.lines, band.end, grey.height()};
    ETEXT_DESC* monitor = m_tesseract.createMonitor();
    m_tesseract.setCancelThis(monitor, &stop);
    m_tesseract.setCancel(monitor, &tesseractPageStopAsked);
    m_tesseract.setProgress(monitor, &tesseractPageNextWord);
    // Stopped, the engine leaves the rest of the page unread and says it failed.
    const bool read = m_tesseract.recognize(m_engine, monitor) == 0 || stop.asked;
    m_tesseract.deleteMonitor(monitor);
    return read;
}

bool TesseractPage::cutPictureAbove(const QImage& grey, int row)
{
    // The engine reads each line out of this picture, from the bottom of the
    // page up as far as it reaches: a line above it reads as nothing, at no
    // cost. The layout stays that of the whole page.
    const LeptonicaFunctions* leptonica = LeptonicaFunctions::loaded();
    if (!leptonica || row >= grey.height())
        return false;
    Pix* part = leptonica->create(grey.width(), grey.height() - row, 8);
    if (!part)
        return false;
    l_uint32* data = leptonica->data(part);
    const int words = leptonica->wordsPerLine(part);
    for (int y = row; y < grey.height(); ++y) {
        const uchar* from = grey.constScanLine(y);
        l_uint32* to = data + qsizetype(y - row) * words;
        for (int x = 0; x < grey.width(); ++x)
            SET_DATA_BYTE(to, x, from[x]);
    }
    // The engine takes it over.
    m_tesseract.setInputImage(m_engine, part);
    return true;
}

QList<TesseractPage::ReadLine> TesseractPage::readLines(const Layout& layout)
{
    QList<ReadLine> read;
    TessResultIterator* iterator = m_tesseract.iterator(m_engine);
    if (!iterator)
        return read;
    do {
        char* utf8 = m_tesseract.text(iterator, tesseract::RIL_TEXTLINE);
        if (!utf8)
            continue;
        const QString text = QString::fromUtf8(utf8).trimmed();
        m_tesseract.deleteText(utf8);
        const QRect box = tesseractPageBox(m_tesseract, m_tesseract.pageIterator(iterator), tesseract::RIL_TEXTLINE);
        if (text.isEmpty() || box.isEmpty())
            continue;
        ReadLine line{-1, box, text};
        qint64 covered = 0;
        for (qsizetype each = 0; each < layout.lines.size(); ++each) {
            const QRect common = layout.lines.at(each).box.intersected(box);
            const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
            if (area > covered) {
                covered = area;
                line.line = each;
            }
        }
        read.append(line);
    } while (m_tesseract.next(iterator, tesseract::RIL_TEXTLINE));
    m_tesseract.deleteIterator(iterator);
    return read;
}

void TesseractPage::clear()
{
    m_tesseract.clear(m_engine);
}

} // namespace Platform::Linux
