#include "Features/Palette/Answers/Generator.h"
#include "Features/Palette/Answers/GeneratorMakers.h"
#include "Features/Palette/Answers/RandomDraw.h"
#include "Platform/Random/Fake/FakeRandomSource.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimeZone>

using Features::Palette::Generator;
using Features::Palette::GeneratorAnswer;
using Features::Palette::GeneratorMakers;
using Features::Palette::RandomDraw;

namespace {

bool containsAnyOf(const QString& text, const QString& characters)
{
    for (const QChar c : text)
        if (characters.contains(c))
            return true;
    return false;
}

const QDateTime batchInstant = QDateTime(QDate(2026, 12, 16), QTime(17, 26, 31, 250), QTimeZone::utc());

} // namespace

TEST(GeneratorMakers, PasswordsHoldEveryClassTheyAreMadeFrom)
{
    Platform::Fake::FakeRandomSource source;
    RandomDraw draw(source);
    struct Case {
        int length;
        bool symbols;
    };
    // 2 and 3 are shorter than the classes: the fallback picks one of each it can.
    for (const Case c : {Case{12, true}, Case{12, false}, Case{8, true}, Case{128, true}, Case{4, true}, Case{3, false}}) {
        for (int round = 0; round < 200; ++round) {
            const QString password = GeneratorMakers::password(c.length, c.symbols, draw);
            ASSERT_EQ(password.size(), c.length);
            EXPECT_TRUE(containsAnyOf(password, Generator::lowercase())) << password.toStdString();
            EXPECT_TRUE(containsAnyOf(password, Generator::uppercase())) << password.toStdString();
            EXPECT_TRUE(containsAnyOf(password, Generator::digits())) << password.toStdString();
            EXPECT_EQ(containsAnyOf(password, Generator::symbols()), c.symbols) << password.toStdString();
        }
    }
    const QString short_ = GeneratorMakers::password(2, true, draw);
    EXPECT_EQ(short_.size(), 2);
}

TEST(GeneratorMakers, SecretsAreHexAndUrlSafeBase64)
{
    const QByteArray bytes = QByteArray::fromHex("fbff00fe3e3f01");
    EXPECT_EQ(GeneratorMakers::hexadecimal(bytes), QStringLiteral("fbff00fe3e3f01"));
    EXPECT_EQ(GeneratorMakers::base64url(bytes), QStringLiteral("-_8A_j4_AQ"));

    Platform::Fake::FakeRandomSource source;
    RandomDraw draw(source);
    for (int round = 0; round < 100; ++round) {
        const QString secret = GeneratorMakers::base64url(draw.bytes(8));
        EXPECT_EQ(secret.size(), 11);
        EXPECT_FALSE(containsAnyOf(secret, QStringLiteral("+/="))) << secret.toStdString();
    }
}

TEST(GeneratorMakers, UuidsCarryTheirVersionAndVariant)
{
    Platform::Fake::FakeRandomSource source;
    RandomDraw draw(source);
    static const QRegularExpression version4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (int round = 0; round < 50; ++round)
        EXPECT_TRUE(version4.match(GeneratorMakers::uuid4(draw)).hasMatch());

    static const QRegularExpression version7(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    const QStringList batch = GeneratorMakers::uuid7(100, batchInstant, draw);
    ASSERT_EQ(batch.size(), 100);
    // 1797441991250 ms is 0x01a2 7fe4 3252.
    EXPECT_TRUE(batch[0].startsWith(QStringLiteral("01a27fe4-3252-7"))) << batch[0].toStdString();
    for (qsizetype i = 0; i < batch.size(); ++i) {
        EXPECT_TRUE(version7.match(batch[i]).hasMatch()) << batch[i].toStdString();
        EXPECT_EQ(batch[i].left(13), batch[0].left(13));
        if (i > 0) {
            EXPECT_LT(batch[i - 1], batch[i]);
        }
    }
}

TEST(GeneratorMakers, UuidVersion7CountsOnFromItsDrawnStart)
{
    Platform::Fake::FakeRandomSource source;
    // The counter start: below(2048) of the top word is 2047.
    source.queue(0xffffffffffffffffull);
    RandomDraw draw(source);
    const QStringList batch = GeneratorMakers::uuid7(3, QDateTime::fromMSecsSinceEpoch(-5, QTimeZone::utc()), draw);
    EXPECT_TRUE(batch[0].startsWith(QStringLiteral("00000000-0000-77ff-"))) << batch[0].toStdString();
    EXPECT_TRUE(batch[1].startsWith(QStringLiteral("00000000-0000-7800-"))) << batch[1].toStdString();
    EXPECT_TRUE(batch[2].startsWith(QStringLiteral("00000000-0000-7801-"))) << batch[2].toStdString();
}

TEST(GeneratorMakers, UlidsShareTheirTimeAndIncreaseAsText)
{
    Platform::Fake::FakeRandomSource source;
    RandomDraw draw(source);
    for (int round = 0; round < 20; ++round) {
        const QStringList batch = GeneratorMakers::ulid(5, batchInstant, draw);
        ASSERT_EQ(batch.size(), 5);
        for (qsizetype i = 0; i < batch.size(); ++i) {
            EXPECT_EQ(batch[i].size(), 26);
            EXPECT_TRUE(QStringLiteral("01234567").contains(batch[i][0]));
            EXPECT_EQ(batch[i].left(10), batch[0].left(10));
            for (const QChar c : batch[i])
                EXPECT_TRUE(Generator::crockford().contains(c));
            if (i > 0) {
                EXPECT_LT(batch[i - 1], batch[i]);
            }
        }
    }
    // Sixteen zero bytes: the time part, then an all-zero random part.
    Platform::Fake::FakeRandomSource zeros;
    for (int i = 0; i < 16; ++i)
        zeros.queue(uint64_t(0));
    RandomDraw zeroDraw(zeros);
    const QStringList fromZero = GeneratorMakers::ulid(2, QDateTime::fromMSecsSinceEpoch(1, QTimeZone::utc()), zeroDraw);
    EXPECT_EQ(fromZero, (QStringList{QStringLiteral("00000000010000000000000000"), QStringLiteral("00000000010000000000000001")}));
}

TEST(GeneratorMakers, NanoIdsDrawFromTheirAlphabet)
{
    Platform::Fake::FakeRandomSource source;
    RandomDraw draw(source);
    const QString id = GeneratorMakers::nanoid(21, draw);
    EXPECT_EQ(id.size(), 21);
    for (const QChar c : id)
        EXPECT_TRUE(Generator::nanoidAlphabet().contains(c));
}

TEST(GeneratorMakers, IdentifierAnswersNameTheKindAndCopyOnePerLine)
{
    Platform::Fake::FakeRandomSource source;
    RandomDraw draw(source);
    using Kind = Generator::IDKind;

    const GeneratorAnswer one = GeneratorMakers::identifiers(Kind::uuid4, 1, 0, batchInstant, draw);
    EXPECT_EQ(one.symbol, QStringLiteral("number"));
    EXPECT_FALSE(one.isSecret);
    ASSERT_EQ(one.lines.size(), 1);
    EXPECT_EQ(one.lines[0].key, QStringLiteral("id.uuid4"));
    EXPECT_EQ(one.lines[0].title, one.lines[0].copies);
    EXPECT_EQ(one.lines[0].subtitle,
        QStringLiteral("A new random UUID   Return copies it, Ctrl+Return in upper case"));
    EXPECT_EQ(one.lines[0].alternate,
        (GeneratorAnswer::Alternate{QStringLiteral("Copy in Upper Case"), one.lines[0].copies.toUpper()}));

    const GeneratorAnswer::Line several = GeneratorMakers::identifiers(Kind::uuid7, 3, 0, batchInstant, draw).lines[0];
    const QStringList copied = several.copies.split(u'\n');
    ASSERT_EQ(copied.size(), 3);
    EXPECT_EQ(several.title, copied[0] + QStringLiteral("  and 2 more"));
    EXPECT_EQ(several.subtitle, QStringLiteral("3 of them, one per line: time-ordered UUID, version 7   Return copies them all, "
                                               "Ctrl+Return in upper case"));

    const GeneratorAnswer::Line ulids = GeneratorMakers::identifiers(Kind::ulid, 2, 0, batchInstant, draw).lines[0];
    EXPECT_EQ(ulids.key, QStringLiteral("id.ulid"));
    EXPECT_EQ(ulids.subtitle, QStringLiteral("2 of them, one per line: ULID   Return copies them all"));
    EXPECT_FALSE(ulids.alternate);

    const GeneratorAnswer::Line nano = GeneratorMakers::identifiers(Kind::nanoid, 1, 10, batchInstant, draw).lines[0];
    EXPECT_EQ(nano.key, QStringLiteral("id.nanoid"));
    EXPECT_EQ(nano.title.size(), 10);
    EXPECT_EQ(nano.subtitle, QStringLiteral("A new Nano ID of 10 characters   Return copies it"));
    EXPECT_FALSE(nano.alternate);
}
