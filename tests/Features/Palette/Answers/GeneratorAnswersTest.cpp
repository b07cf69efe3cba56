#include "Features/Palette/Answers/GeneratorAnswerMaker.h"
#include "Features/Palette/Answers/GeneratorAnswers.h"
#include "Features/Palette/Answers/RandomDraw.h"
#include "Platform/Random/Fake/FakeRandomSource.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>

#include <clocale>

using Features::Palette::Generator;
using Features::Palette::GeneratorAnswer;
using Features::Palette::GeneratorAnswers;

namespace {

QDateTime zonedInstant(const QTimeZone& zone, int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), zone);
}

GeneratorAnswer::Line onlyAnswerLine(const GeneratorAnswer& answer)
{
    EXPECT_EQ(answer.lines.size(), 1);
    return answer.lines.value(0);
}

} // namespace

TEST(GeneratorAnswers, ShowsANumberInFourBasesOrInTheTarget)
{
    const GeneratorAnswer all = GeneratorAnswers::baseAnswer(255, std::nullopt);
    EXPECT_EQ(all.symbol, QStringLiteral("number"));
    ASSERT_EQ(all.lines.size(), 4);
    const GeneratorAnswer::Line expectedLines[] = {
        {"base.decimal", "255", "Decimal   Return copies it", "255", std::nullopt, std::nullopt},
        {"base.hexadecimal", "ff", "Hexadecimal   Return copies it, Ctrl+Return with 0x", "ff",
            GeneratorAnswer::Alternate{"Copy with 0x", "0xff"}, std::nullopt},
        {"base.binary", "11111111", "Binary   Return copies it, Ctrl+Return with 0b", "11111111",
            GeneratorAnswer::Alternate{"Copy with 0b", "0b11111111"}, std::nullopt},
        {"base.octal", "377", "Octal   Return copies it, Ctrl+Return with 0o", "377",
            GeneratorAnswer::Alternate{"Copy with 0o", "0o377"}, std::nullopt},
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(all.lines[i], expectedLines[i]) << i;

    const auto target = onlyAnswerLine(GeneratorAnswers::baseAnswer(255, Generator::NumberBase::hexadecimal));
    EXPECT_EQ(target.title, QStringLiteral("= ff"));
    EXPECT_EQ(target.copies, QStringLiteral("ff"));
    EXPECT_EQ(target.alternate->copies, QStringLiteral("0xff"));

    for (const auto& line : GeneratorAnswers::baseAnswer(0, std::nullopt).lines)
        EXPECT_EQ(line.copies, QStringLiteral("0"));
    const auto largest = GeneratorAnswers::baseAnswer(std::numeric_limits<uint64_t>::max(), std::nullopt);
    EXPECT_EQ(largest.lines[1].copies, QString(16, u'f'));
    EXPECT_EQ(largest.lines[2].copies, QString(64, u'1'));
}

TEST(GeneratorAnswers, WritesTheCurrentTime)
{
    const QTimeZone newYork("America/New_York");
    const QDateTime now = QDateTime(QDate(2027, 3, 5), QTime(14, 30, 15, 500), QTimeZone::utc());
    const auto iso = onlyAnswerLine(GeneratorAnswers::nowAnswer(Generator::NowFormat::iso, now, newYork));
    EXPECT_EQ(iso.title, QStringLiteral("2027-03-05T09:30:15-05:00"));
    EXPECT_EQ(iso.key, QStringLiteral("now.iso"));
    const auto utc = onlyAnswerLine(GeneratorAnswers::nowAnswer(Generator::NowFormat::utc, now, newYork));
    EXPECT_EQ(utc.copies, QStringLiteral("2027-03-05T14:30:15Z"));
    EXPECT_EQ(utc.subtitle, QStringLiteral("Now, ISO 8601 in UTC   Return copies it"));
    const auto india = onlyAnswerLine(GeneratorAnswers::nowAnswer(Generator::NowFormat::iso, now, QTimeZone("Asia/Kolkata")));
    EXPECT_EQ(india.title, QStringLiteral("2027-03-05T20:00:15+05:30"));

    const auto ms = onlyAnswerLine(GeneratorAnswers::nowAnswer(Generator::NowFormat::milliseconds, now, newYork));
    EXPECT_EQ(ms.title, QStringLiteral("Now: 1804257015500"));
    EXPECT_EQ(ms.copies, QStringLiteral("1804257015500"));
    EXPECT_EQ(ms.alternate, (GeneratorAnswer::Alternate{"Copy in Seconds", "1804257015"}));

    const QDateTime before1970 = QDateTime(QDate(1969, 7, 20), QTime(20, 17), QTimeZone::utc());
    const auto early = onlyAnswerLine(GeneratorAnswers::nowAnswer(Generator::NowFormat::milliseconds, before1970, newYork));
    EXPECT_EQ(early.title, QStringLiteral("Now: 0"));
    EXPECT_EQ(early.alternate->copies, QStringLiteral("0"));
}

TEST(GeneratorAnswers, CountsCalendarDays)
{
    using Question = Generator::DayQuestion;
    const QTimeZone utc = QTimeZone::utc();
    const QDateTime now = zonedInstant(utc, 2026, 12, 15);
    const struct {
        Question question;
        const char* title;
        const char* subtitle;
        const char* copies;
        bool weeks;
    } cases[] = {
        {Question::until(zonedInstant(utc, 2027, 1, 1, 0)), "= 17 days",
            "Until 2027-01-01 \u00b7 2 weeks and 3 days   Return copies 17", "17", true},
        {Question::until(zonedInstant(utc, 2026, 12, 14, 0)), "That was 1 day ago", "2026-12-14 has passed   Return copies 1",
            "1", false},
        {Question::until(zonedInstant(utc, 2026, 12, 15, 0)), "That is today", "2026-12-15   Return copies 0", "0", false},
        {Question::since(zonedInstant(utc, 2026, 12, 16, 0)), "That is in 1 day",
            "2026-12-16 has not come yet   Return copies 1", "1", false},
        {Question::since(zonedInstant(utc, 2026, 12, 8, 0)), "= 7 days", "Since 2026-12-08 \u00b7 1 week   Return copies 7",
            "7", true},
        {Question::since(zonedInstant(utc, 2026, 12, 9, 0)), "= 6 days", "Since 2026-12-09   Return copies 6", "6", false},
        {Question::between(zonedInstant(utc, 2027, 1, 1, 0), zonedInstant(utc, 2026, 1, 1, 0)), "= 365 days",
            "From 2027-01-01 back to 2026-01-01 \u00b7 52 weeks and 1 day   Return copies 365", "365", true},
        {Question::between(zonedInstant(utc, 2027, 1, 1, 0), zonedInstant(utc, 2027, 1, 1, 0)), "= 0 days",
            "From 2027-01-01 to 2027-01-01   Return copies 0", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const GeneratorAnswer answer = GeneratorAnswers::daysAnswer(c.question, now, utc);
        EXPECT_EQ(answer.symbol, QStringLiteral("calendar"));
        const auto line = onlyAnswerLine(answer);
        EXPECT_EQ(line.key, QStringLiteral("days"));
        EXPECT_EQ(line.title, QString::fromUtf8(c.title));
        EXPECT_EQ(line.subtitle, QString::fromUtf8(c.subtitle));
        EXPECT_EQ(line.copies, QString::fromUtf8(c.copies));
        EXPECT_EQ(line.alternate.has_value(), c.weeks);
    }
    EXPECT_EQ(GeneratorAnswers::weeksAndDays(6), QStringLiteral("6 days")) << "under a week is only days";
    EXPECT_EQ(GeneratorAnswers::weeksAndDays(8), QStringLiteral("1 week and 1 day"));
    EXPECT_EQ(GeneratorAnswers::weeksAndDays(21), QStringLiteral("3 weeks"));
}

TEST(GeneratorAnswers, CountsDaysNotHoursAcrossADaylightSavingChange)
{
    // Berlin moves its clocks forward on 2027-03-28: that day has 23 hours.
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime lateEvening = zonedInstant(berlin, 2027, 3, 27, 23, 30);
    const QDateTime earlyMorning = zonedInstant(berlin, 2027, 3, 28, 0, 15);
    EXPECT_EQ(GeneratorAnswers::calendarDays(lateEvening, earlyMorning, berlin), 1);
    EXPECT_EQ(GeneratorAnswers::calendarDays(zonedInstant(berlin, 2027, 3, 27, 0, 0), zonedInstant(berlin, 2027, 3, 29, 0, 0), berlin), 2);

    // Three minutes before midnight on the day of the change, until the next day.
    const auto line = onlyAnswerLine(GeneratorAnswers::daysAnswer(
        Generator::DayQuestion::until(zonedInstant(berlin, 2027, 3, 29, 0, 0)), zonedInstant(berlin, 2027, 3, 28, 23, 57), berlin));
    EXPECT_EQ(line.title, QStringLiteral("= 1 day"));
    EXPECT_EQ(line.subtitle, QStringLiteral("Until 2027-03-29   Return copies 1"));

    // The same instants in UTC can fall on other days.
    EXPECT_EQ(GeneratorAnswers::dayText(earlyMorning, berlin), QStringLiteral("2027-03-28"));
    EXPECT_EQ(GeneratorAnswers::dayText(earlyMorning, QTimeZone::utc()), QStringLiteral("2027-03-27"));
}

TEST(GeneratorAnswers, DigestsText)
{
    EXPECT_EQ(GeneratorAnswers::crc32(QByteArrayLiteral("123456789")), 0xcbf43926u);
    EXPECT_EQ(GeneratorAnswers::digest(Generator::HashKind::crc32, QStringLiteral("123456789")), QStringLiteral("cbf43926"));
    EXPECT_EQ(GeneratorAnswers::digest(Generator::HashKind::crc32, QString()), QStringLiteral("00000000"));
    EXPECT_EQ(GeneratorAnswers::digest(Generator::HashKind::crc32, QStringLiteral("a")), QStringLiteral("e8b7be43"));
    EXPECT_EQ(GeneratorAnswers::digest(Generator::HashKind::sha384, QStringLiteral("abc")),
        QStringLiteral("cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"));
    EXPECT_EQ(GeneratorAnswers::digest(Generator::HashKind::sha512, QStringLiteral("abc")),
        QStringLiteral("ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
                       "454d4423643ce80e2a9ac94fa54ca49f"));
}

TEST(GeneratorAnswers, FormatsUuidBytes)
{
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 17);
    EXPECT_EQ(GeneratorAnswers::uuidString(bytes), QStringLiteral("00112233-4455-6677-8899-aabbccddeeff"));
}

// Numbers are written the same whatever language the person reads.
TEST(GeneratorAnswers, IgnoreThePersonsLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::string previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // when the system has it

    const QTimeZone utc = QTimeZone::utc();
    const QDateTime now = zonedInstant(utc, 2026, 1, 1);
    EXPECT_EQ(onlyAnswerLine(GeneratorAnswers::baseAnswer(1234567, Generator::NumberBase::decimal)).copies,
        QStringLiteral("1234567"));
    const Features::Palette::IPv4Network everything{0, 0};
    EXPECT_EQ(everything.answer().lines.last().title, QStringLiteral("4294967294"));
    const auto days = onlyAnswerLine(GeneratorAnswers::daysAnswer(
        Generator::DayQuestion::between(zonedInstant(utc, 2001, 1, 1), zonedInstant(utc, 2099, 12, 31)), now, utc));
    EXPECT_EQ(days.copies, QStringLiteral("36158"));
    EXPECT_EQ(onlyAnswerLine(GeneratorAnswers::nowAnswer(Generator::NowFormat::milliseconds, now, utc)).copies,
        QStringLiteral("1767268800000"));
    const std::optional<Generator> request = Generator::parse(QStringLiteral("1000000 to dec"), utc);
    ASSERT_TRUE(request);
    Platform::Fake::FakeRandomSource words;
    Features::Palette::RandomDraw draw(words);
    EXPECT_EQ(Features::Palette::GeneratorAnswerMaker::answer(*request, draw, now, utc, std::nullopt).lines.value(0).title,
              QStringLiteral("= 1000000"));

    std::setlocale(LC_NUMERIC, previousNumeric.c_str());
    QLocale::setDefault(previous);
}
