#include "Features/Palette/Answers/Generator.h"
#include "Features/Palette/Answers/GeneratorAnswerMaker.h"
#include "Features/Palette/Answers/RandomDraw.h"
#include "Platform/Random/Fake/FakeRandomSource.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using Features::Palette::Generator;
using Features::Palette::GeneratorAnswer;
using Features::Palette::GeneratorAnswerMaker;
using Features::Palette::RandomDraw;

namespace {

class GeneratorAnswerMakerTest : public ::testing::Test {
protected:
    GeneratorAnswer answer(const Generator& request, const std::optional<QString>& copiedText = std::nullopt)
    {
        RandomDraw draw(source);
        return GeneratorAnswerMaker::answer(request, draw, now, QTimeZone::utc(), copiedText);
    }
    GeneratorAnswer::Line onlyLine(const Generator& request, const std::optional<QString>& copiedText = std::nullopt)
    {
        const GeneratorAnswer made = answer(request, copiedText);
        EXPECT_EQ(made.lines.size(), 1);
        return made.lines.value(0);
    }

    Platform::Fake::FakeRandomSource source;
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());
};

} // namespace

TEST_F(GeneratorAnswerMakerTest, PasswordsComeInPairsAndAreSecret)
{
    const GeneratorAnswer made = answer(Generator::Password{16});
    EXPECT_EQ(made.symbol, QStringLiteral("key"));
    EXPECT_TRUE(made.isSecret);
    ASSERT_EQ(made.lines.size(), 2);
    const GeneratorAnswer::Line& first = made.lines[0];
    const GeneratorAnswer::Line& plain = made.lines[1];
    EXPECT_EQ(first.key, QStringLiteral("password"));
    EXPECT_EQ(first.title.size(), 16);
    EXPECT_EQ(first.copies, first.title);
    EXPECT_EQ(first.subtitle, QStringLiteral("16 characters with symbols \u00b7 Not kept in clipboard history   Return copies it, "
                                             "Ctrl+Return copies the one below"));
    EXPECT_EQ(first.alternate, (GeneratorAnswer::Alternate{QStringLiteral("Copy the One Without Symbols"), plain.title}));
    EXPECT_EQ(plain.key, QStringLiteral("password.plain"));
    EXPECT_EQ(plain.subtitle, QStringLiteral("16 letters and digits \u00b7 Not kept in clipboard history   Return copies it"));
}

TEST_F(GeneratorAnswerMakerTest, TokensAndSecretsSayHowTheyAreWritten)
{
    const GeneratorAnswer token = answer(Generator::Token{8});
    EXPECT_TRUE(token.isSecret);
    EXPECT_EQ(token.lines[0].key, QStringLiteral("token"));
    EXPECT_EQ(token.lines[0].title.size(), 16);
    EXPECT_EQ(token.lines[0].title, token.lines[0].title.toLower());
    EXPECT_TRUE(token.lines[0].subtitle.startsWith(QStringLiteral("8 random bytes as 16 hex characters \u00b7 ")));

    const GeneratorAnswer secret = answer(Generator::Secret{8});
    EXPECT_TRUE(secret.isSecret);
    EXPECT_EQ(secret.lines[0].title.size(), 11);
    EXPECT_EQ(secret.lines[0].subtitle,
        QStringLiteral("8 random bytes as 11 base64url characters \u00b7 Not kept in clipboard history   Return copies it"));
}

TEST_F(GeneratorAnswerMakerTest, RefusalsAreLinesThatCannotBeUsed)
{
    struct Case {
        Generator request;
        std::optional<QString> copiedText;
        GeneratorAnswer::Line expected;
    };
    const Case cases[] = {
        {Generator::Refused{QStringLiteral("A password here is 8 to 128 characters")}, std::nullopt,
            {"refused", "A password here is 8 to 128 characters", "", "", std::nullopt, QStringLiteral("Out of range")}},
        {Generator::Digest{Generator::HashKind::sha384, std::nullopt}, std::nullopt,
            {"hash", "SHA-384 of the copied text", "", "", std::nullopt, QStringLiteral("Nothing is copied")}},
        {Generator::HttpCode{599}, std::nullopt,
            {"http", "599 is not a registered HTTP status code", "", "", std::nullopt, QStringLiteral("Not in the IANA registry")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(onlyLine(c.request, c.copiedText), c.expected) << c.expected.title.toStdString();
    EXPECT_EQ(answer(Generator::Refused{QStringLiteral("x")}).symbol, QStringLiteral("exclamationmark.circle"));
}

TEST_F(GeneratorAnswerMakerTest, WritesTheAnswersThatNeedNoRandomValue)
{
    const QString longText = QString(41, u'a');
    struct Case {
        Generator request;
        std::optional<QString> copiedText;
        GeneratorAnswer::Line expected;
    };
    const Case cases[] = {
        {Generator::Digest{Generator::HashKind::crc32, longText}, std::nullopt,
            {"hash", "a37a318e", "CRC-32 of \u201c" + QString(40, u'a') + "\u201d   Return copies it", "a37a318e", std::nullopt, std::nullopt}},
        {Generator::Digest{Generator::HashKind::crc32, std::nullopt}, QStringLiteral("hello"),
            {"hash", "3610a686", "CRC-32 of the copied text, 5 characters   Return copies it", "3610a686", std::nullopt, std::nullopt}},
        {Generator::HttpCode{404}, std::nullopt, {}},
        {Generator::Permissions{{0755}, false}, std::nullopt,
            {"chmod", "755", "", "755", GeneratorAnswer::Alternate{"Copy as a Command", "chmod 755"}, std::nullopt}},
        {Generator::Permissions{{0755}, true}, std::nullopt,
            {"chmod", "rwxr-xr-x", "", "rwxr-xr-x", GeneratorAnswer::Alternate{"Copy the Explanation", ""}, std::nullopt}},
        {Generator::Permissions{{07}, false}, std::nullopt,
            {"chmod", "007", "", "007", GeneratorAnswer::Alternate{"Copy as a Command", "chmod 007"}, std::nullopt}},
        {Generator::CaseStyle{Base::CodeCase::Style::snake, QStringLiteral("Hello World")}, std::nullopt,
            {"case.snake", "hello_world", "snake_case   Return copies it", "hello_world", std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        GeneratorAnswer::Line made = onlyLine(c.request, c.copiedText);
        if (c.expected.key.isEmpty()) {
            EXPECT_EQ(made.title, QStringLiteral("404 Not Found"));
            EXPECT_EQ(made.alternate->title, QStringLiteral("Copy the Reason Phrase"));
            EXPECT_EQ(made.alternate->copies, QStringLiteral("Not Found"));
            continue;
        }
        // The file mode's explanation is FileMode's own text.
        if (c.expected.key == QLatin1String("chmod")) {
            EXPECT_TRUE(made.subtitle.endsWith(QStringLiteral("   Return copies it")));
            made.subtitle.clear();
            if (made.alternate->title == QLatin1String("Copy the Explanation"))
                made.alternate->copies.clear();
        }
        EXPECT_EQ(made, c.expected) << c.expected.title.toStdString();
    }
}

TEST_F(GeneratorAnswerMakerTest, CountsPlaceholderWordsOnlyWhereTheyDifferFromTheAmount)
{
    const GeneratorAnswer::Line words = onlyLine(Generator::Placeholder{Generator::LoremUnit::words, 5});
    EXPECT_EQ(words.subtitle,
        QStringLiteral("5 words, ") + QString::number(words.copies.size()) + QStringLiteral(" characters   Return copies it"));
    const GeneratorAnswer::Line sentences = onlyLine(Generator::Placeholder{Generator::LoremUnit::sentences, 2});
    const qsizetype wordCount = sentences.copies.split(u' ', Qt::SkipEmptyParts).size();
    EXPECT_EQ(sentences.subtitle, QStringLiteral("2 sentences, ") + QString::number(wordCount) + QStringLiteral(" words, ")
                                      + QString::number(sentences.copies.size()) + QStringLiteral(" characters   Return copies it"));
    const GeneratorAnswer::Line paragraph = onlyLine(Generator::Placeholder{Generator::LoremUnit::paragraphs, 1});
    EXPECT_TRUE(paragraph.subtitle.startsWith(QStringLiteral("1 paragraph, ")));
    EXPECT_EQ(paragraph.title.size(), 90);
    EXPECT_FALSE(paragraph.title.contains(u'\n'));
}

TEST_F(GeneratorAnswerMakerTest, RollsDiceAndFlipsTheCoinFromTheSource)
{
    // Three words that give 2, 5 and 1 on a six-sided die.
    source.queue({0x2aaaaaaaaaaaaab5ull, 0xaaaaaaaaaaaaaab5ull, 0xaull});
    EXPECT_EQ(onlyLine(Generator::Dice{3, 6}),
        (GeneratorAnswer::Line{"dice", "Total 8", "3d6: 2 + 5 + 1   Return copies the total", "8",
            GeneratorAnswer::Alternate{"Copy Each Die", "2 5 1"}, std::nullopt}));
    source.queue(0xaaaaaaaaaaaaaab5ull);
    EXPECT_EQ(onlyLine(Generator::Dice{1, 6}),
        (GeneratorAnswer::Line{"dice", "5", "One die with 6 sides   Return copies it", "5", std::nullopt, std::nullopt}));

    source.queue({0x20000ull, 0xfffffffffffdffffull});
    EXPECT_EQ(onlyLine(Generator::Coin{}).title, QStringLiteral("Tails"));
    EXPECT_EQ(onlyLine(Generator::Coin{}).title, QStringLiteral("Heads"));

    source.queue(0xffffffffffffffffull);
    EXPECT_EQ(onlyLine(Generator::RandomNumber{-5, 5}),
        (GeneratorAnswer::Line{"random", "5", "A whole number from -5 to 5, each as likely as the next   Return copies it", "5",
            std::nullopt, std::nullopt}));
}

TEST_F(GeneratorAnswerMakerTest, TellsRandomRequestsFromTheRest)
{
    for (const Generator& random : {Generator(Generator::Password{8}), Generator(Generator::Token{8}), Generator(Generator::Secret{8}),
             Generator(Generator::Identifiers{}), Generator(Generator::RandomNumber{1, 2}), Generator(Generator::Dice{}),
             Generator(Generator::Coin{})})
        EXPECT_TRUE(GeneratorAnswerMaker::isRandom(random));
    for (const Generator& fixed : {Generator(Generator::Refused{}), Generator(Generator::Now{}), Generator(Generator::HttpCode{200}),
             Generator(Generator::InBases{})})
        EXPECT_FALSE(GeneratorAnswerMaker::isRandom(fixed));
}
