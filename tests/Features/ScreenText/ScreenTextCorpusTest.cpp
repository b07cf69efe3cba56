#include "Features/ScreenText/ScreenTextReader.h"
#include "Platform/Capture/TesseractFunctions.h"
#include "Platform/Capture/TesseractTextRecogniser.h"
#include "Platform/Hardware/Fake/FakeIdleCores.h"
#include "Support/TextPages.h"

#include <gtest/gtest.h>

#include <ostream>

using Features::ScreenText::ScreenTextReader;
using Platform::TextObservation;
using Platform::Linux::TesseractFunctions;
using Platform::Linux::TesseractTextRecogniser;

namespace {

// The engine's own reading of the whole page: one engine given the page at
// the size the reader reads it, asked to recognise it all at once, its lines
// in its order.
QList<TextObservation> corpusEngineReading(const QImage& page)
{
    const TesseractFunctions& tesseract = *TesseractFunctions::loaded();
    // Its text is the same on one thread; a team of threads spinning on a
    // busy machine would take minutes.
    TesseractFunctions::keepToCallingThread();
    TessBaseAPI* engine = tesseract.create();
    tesseract.setVariable(engine, "debug_file", "/dev/null");
    EXPECT_EQ(tesseract.init(engine, nullptr, "eng"), 0);
    tesseract.setPageSegMode(engine, tesseract::PSM_AUTO);
    const auto show = [&](const QImage& grey) {
        tesseract.setImage(engine, grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
        tesseract.setSourceResolution(engine, 300);
    };
    QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    show(grey);
    QList<int> heights;
    if (TessPageIterator* lines = tesseract.analyseLayout(engine)) {
        do {
            int left = 0, top = 0, right = 0, bottom = 0;
            if (tesseract.boundingBox(lines, tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
                heights.append(bottom - top);
        } while (tesseract.pageNext(lines, tesseract::RIL_TEXTLINE));
        tesseract.deletePageIterator(lines);
    }
    const double scale = TesseractTextRecogniser::readingScale(heights);
    if (scale != 1.0)
        grey = grey.scaled(grey.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double kept = double(grey.width()) / page.width();
    show(grey);
    EXPECT_EQ(tesseract.recognize(engine, nullptr), 0);
    QList<TextObservation> read;
    TessResultIterator* iterator = tesseract.iterator(engine);
    int block = -1;
    do {
        if (block < 0 || tesseract.isAtBeginningOf(tesseract.pageIterator(iterator), tesseract::RIL_BLOCK))
            ++block;
        char* utf8 = tesseract.text(iterator, tesseract::RIL_TEXTLINE);
        const QString text = QString::fromUtf8(utf8).trimmed();
        tesseract.deleteText(utf8);
        int left = 0, top = 0, right = 0, bottom = 0;
        tesseract.boundingBox(tesseract.pageIterator(iterator), tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom);
        if (text.isEmpty())
            continue;
        const QRectF box(left / kept, top / kept, (right - left) / kept, (bottom - top) / kept);
        read.append({QRectF(box.x() / page.width(), 1.0 - box.bottom() / page.height(), box.width() / page.width(),
                            box.height() / page.height()),
                     text, block});
    } while (tesseract.next(iterator, tesseract::RIL_TEXTLINE));
    tesseract.deleteIterator(iterator);
    tesseract.destroy(engine);
    return read;
}

QStringList corpusTexts(const QList<TextObservation>& lines)
{
    QStringList texts;
    for (const TextObservation& line : lines)
        texts.append(line.text);
    return texts;
}

// Which lines start a block of their own: the blocks' numbers may differ by
// blocks without text, their order may not.
QList<bool> corpusBlockStarts(const QList<TextObservation>& lines)
{
    QList<bool> starts;
    for (qsizetype line = 0; line < lines.size(); ++line)
        starts.append(line == 0 || lines.at(line).block != lines.at(line - 1).block);
    return starts;
}

class ScreenTextCorpus : public testing::TestWithParam<Tests::TextPage> {};

} // namespace

namespace Tests {

void PrintTo(const TextPage& page, std::ostream* out)
{
    *out << page.name.toStdString();
}

} // namespace Tests

// Read in one, two, three and four bands side by side, a page gives the
// lines the engine gives reading it whole, in its order and its blocks, and
// so the same text.
TEST_P(ScreenTextCorpus, ReadsInAnyNumberOfBandsAsTheEngineReadsThePageWhole)
{
    if (!TesseractFunctions::loaded())
        GTEST_SKIP() << "libtesseract is not installed (scripts/setup installs it)";
    const QImage page = GetParam().draw();
    const QList<TextObservation> whole = corpusEngineReading(page);
    ASSERT_GE(whole.size(), 4);
    for (int bands = 1; bands <= 4; ++bands) {
        TesseractTextRecogniser recogniser({bands, true}, std::make_unique<Platform::Fake::FakeIdleCores>());
        const Base::Result<QList<TextObservation>> read = recogniser.recognise(page, true);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(recogniser.lastBands(), bands);
        EXPECT_EQ(corpusTexts(*read), corpusTexts(whole)) << bands << " bands";
        EXPECT_EQ(corpusBlockStarts(*read), corpusBlockStarts(whole)) << bands << " bands";
        EXPECT_EQ(ScreenTextReader::assemble(*read), ScreenTextReader::assemble(whole)) << bands << " bands";
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ScreenTextCorpus, testing::ValuesIn(Tests::textPages()),
                         [](const testing::TestParamInfo<Tests::TextPage>& page) { return page.param.name.toStdString(); });
