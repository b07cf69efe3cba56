#include "Features/ScreenText/ScreenTextReader.h"

#include "Platform/Capture/Fake/FakeCaptureBackends.h"
#include "Platform/Capture/TesseractFunctions.h"
#include "Platform/Capture/TesseractTextRecogniser.h"

#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Features::ScreenText;
using Platform::CodeObservation;
using Platform::TextObservation;

namespace {

// A word whose box has this middle and left edge.
TextObservation textReaderWord(const QString& text, double middle, double left = 0.1)
{
    return {QRectF(left, middle - 0.01, 0.05, 0.02), text};
}

} // namespace

TEST(ScreenTextReader, AssemblesLinesFromTheTopAndWordsFromTheLeft)
{
    struct Case {
        const char* what;
        QList<TextObservation> observations;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {"a line opens against the first word's middle, not the last one's",
         {textReaderWord("one", 0.518), textReaderWord("two", 0.509, 0.3), textReaderWord("three", 0.500)}, "one two\nthree"},
        {"exactly 0.01 apart still joins", {textReaderWord("a", 0.52), textReaderWord("b", 0.51, 0.2)}, "a b"},
        {"words come from the left whatever order they came in", {textReaderWord("right", 0.5, 0.6), textReaderWord("left", 0.5, 0.1)},
         "left right"},
        {"the bottom line comes last", {textReaderWord("bottom", 0.1), textReaderWord("top", 0.9)}, "top\nbottom"},
        {"blank lines go, leading spaces stay", {textReaderWord("  ", 0.9), textReaderWord("  indented", 0.5)}, "  indented"},
        {"nothing is no text", {}, std::nullopt},
        // A terminal's line read as two pieces in a picture of three rows:
        // the right piece, without descenders, sits higher.
        {"the pieces of one line in a short picture stay one line, left first",
         {{QRectF(0.01, 0.40, 0.50, 0.30), "[ada@box ~]# echo HELLO"}, {QRectF(0.55, 0.46, 0.30, 0.22), "OCR WORLD 12345"},
          {QRectF(0.01, 0.05, 0.30, 0.22), "HELLO OCR WORLD 12345"}},
         "[ada@box ~]# echo HELLO OCR WORLD 12345\nHELLO OCR WORLD 12345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenTextReader::assemble(c.observations), c.text) << c.what;
}

// Two columns whose rows line up, then a headline: each column is read
// whole before the next, as the engine's blocks go, while a block of one
// line beside a line of another (a piece the engine read apart) joins it.
TEST(ScreenTextReader, ReadsTheEnginesBlocksInItsOrder)
{
    const auto word = [](const QString& text, double middle, double left, int block) {
        TextObservation observation = textReaderWord(text, middle, left);
        observation.block = block;
        return observation;
    };
    const QList<TextObservation> columns{
        word("Right 1", 0.9, 0.6, 1), word("Left 1", 0.9, 0.1, 0), word("Left 2", 0.8, 0.1, 0),
        word("Right 2", 0.8, 0.6, 1), word("Headline", 0.6, 0.1, 2), word("Next", 0.4, 0.1, 3),
    };
    EXPECT_EQ(ScreenTextReader::assemble(columns), "Left 1\nLeft 2\nRight 1\nRight 2\nHeadline\nNext");
    const QList<TextObservation> piece{
        word("prompt", 0.9, 0.1, 0), word("output", 0.8, 0.1, 0), word("rest of the prompt", 0.9, 0.6, 1),
    };
    EXPECT_EQ(ScreenTextReader::assemble(piece), "prompt rest of the prompt\noutput");
}

TEST(ScreenTextReader, RetriesAFailingEngineWithGrowingPausesTheLastTimePlainly)
{
    Platform::Fake::FakeCaptureBackends platform;
    auto& engine = platform.textRecogniser();
    engine.answers = {Base::failure(QString("busy")), Base::failure(QString("busy")), Base::failure(QString("busy")),
                      QList<TextObservation>{textReaderWord("Hello", 0.5)}};
    QList<qint64> pauses;
    ScreenTextReader reader(engine, platform.codeScanner(), [&](std::chrono::milliseconds pause) {
        pauses.append(pause.count());
    });
    const Base::Result<std::optional<QString>> text = reader.recogniseText(QImage(10, 10, QImage::Format_RGB32));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::optional<QString>("Hello"));
    EXPECT_EQ(pauses, QList<qint64>({400, 800, 1200}));
    EXPECT_EQ(engine.calls, QList<bool>({false, false, false, true}));
}

TEST(ScreenTextReader, NoTextIsNotRetriedAndFourFailuresGiveTheLast)
{
    Platform::Fake::FakeCaptureBackends platform;
    auto& engine = platform.textRecogniser();
    engine.answers = {QList<TextObservation>{}};
    int sleeps = 0;
    ScreenTextReader reader(engine, platform.codeScanner(), [&](std::chrono::milliseconds) { ++sleeps; });
    const Base::Result<std::optional<QString>> none = reader.recogniseText(QImage(4, 4, QImage::Format_RGB32));
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none);
    EXPECT_EQ(engine.calls.size(), 1);
    EXPECT_EQ(sleeps, 0);

    engine.calls.clear();
    engine.answers = {Base::failure(QString("first")), Base::failure(QString("second")), Base::failure(QString("third")),
                      Base::failure(QString("fourth"))};
    const Base::Result<std::optional<QString>> failed = reader.recogniseText(QImage(4, 4, QImage::Format_RGB32));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "fourth");
    EXPECT_EQ(engine.calls.size(), 4);
}

TEST(ScreenTextReader, CodesComeFromTheTopOnceEachAndOnlyAsText)
{
    const QList<CodeObservation> found = {
        {QRectF(0, 0.1, 0.2, 0.2), QString("bottom")},
        {QRectF(0, 0.7, 0.2, 0.2), QString("top")},
        {QRectF(0.5, 0.7, 0.2, 0.2), QString("top")},
        {QRectF(0, 0.4, 0.2, 0.2), std::nullopt},
        {QRectF(0, 0.45, 0.2, 0.2), QString("")},
    };
    EXPECT_EQ(ScreenTextReader::orderCodes(found), QStringList({"top", "bottom"}));

    Platform::Fake::FakeCaptureBackends platform;
    platform.codeScanner().answer = Base::failure(QString("The picture could not be scanned for codes."));
    ScreenTextReader reader(platform.textRecogniser(), platform.codeScanner());
    EXPECT_EQ(reader.recogniseCodes(QImage(4, 4, QImage::Format_RGB32)).error(),
              "The picture could not be scanned for codes.");
}

// A page of two columns of seven lines, a headline across it, then a
// paragraph, read by the engine whole and in bands side by side: the copy
// goes column by column, as the engine's own layout reads the page.
TEST(ScreenTextReader, ReadsAPageOfTwoColumnsColumnByColumnWholeAndInBands)
{
    if (!Platform::Linux::TesseractFunctions::loaded())
        GTEST_SKIP() << "libtesseract is not installed (scripts/setup installs it)";
    QImage page(1400, 620, QImage::Format_RGB32);
    page.fill(Qt::white);
    QStringList left, right;
    {
        QPainter painter(&page);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(24);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int row = 1; row <= 7; ++row) {
            left.append(QStringLiteral("Left %1 apples and pears").arg(row));
            right.append(QStringLiteral("Right %1 plums and grapes").arg(row));
            painter.drawText(QPoint(40, 20 + row * 44), left.last());
            painter.drawText(QPoint(760, 20 + row * 44), right.last());
        }
        painter.drawText(QPoint(40, 500), QStringLiteral("The next block starts below the headline"));
        painter.drawText(QPoint(40, 544), QStringLiteral("and runs on for one more line of text"));
        font.setPixelSize(34);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QPoint(40, 420), QStringLiteral("Headline across the whole width of the page"));
    }
    const QString expected = (left + right
                              + QStringList{QStringLiteral("Headline across the whole width of the page"),
                                            QStringLiteral("The next block starts below the headline"),
                                            QStringLiteral("and runs on for one more line of text")})
                                 .join(u'\n');
    for (const int bands : {1, 4}) {
        Platform::Linux::TesseractTextRecogniser engine({bands, true});
        Platform::Fake::FakeCodeScanner codes;
        ScreenTextReader reader(engine, codes);
        const Base::Result<std::optional<QString>> read = reader.recogniseText(page);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(read->value_or(QString()), expected) << "in at most " << bands << " bands";
    }
}
