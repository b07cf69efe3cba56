#include "Features/ScreenText/ScreenTextReader.h"

#include "Platform/Capture/Fake/FakeCaptureBackends.h"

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
