#include "Features/Palette/Answers/Generator.h"
#include "Features/Palette/Answers/GeneratorReaders.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using Features::Palette::Generator;

namespace {

const char* const past64Bits = "That is past 64 bits, the largest number converted here";
const char* const negativeNumber = "Negative numbers are not converted: how one is written depends on a width nobody gave";
const char* const datesSentence = "Dates are read as 2027-01-31, from 2001 to 2099";
const char* const ipv6 = "IPv6 is not supported here, only IPv4";

Generator refusedReadingOf(const char* sentence)
{
    return Generator::Refused{QString::fromUtf8(sentence)};
}

QDateTime utcMidnight(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), QTimeZone::utc());
}

Generator permissionsRequest(uint16_t bits, bool typedAsDigits)
{
    return Generator::Permissions{Features::Palette::FileMode{bits}, typedAsDigits};
}

Generator networkRequest(uint32_t address, int prefix)
{
    return Generator::NetworkRange{Features::Palette::IPv4Network{address, prefix}};
}

struct ReaderCase {
    const char* query;
    std::optional<Generator> expected;
};

void expectParsedAs(const std::vector<ReaderCase>& cases, const QTimeZone& zone = QTimeZone::utc())
{
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.query);
        const auto request = Generator::parse(QString::fromUtf8(c.query), zone);
        ASSERT_EQ(request.has_value(), c.expected.has_value());
        if (request) {
            EXPECT_TRUE(*request == *c.expected);
        }
    }
}

} // namespace

TEST(GeneratorReaders, ReadNumbersInBases)
{
    using Base = Generator::NumberBase;
    constexpr uint64_t largest = std::numeric_limits<uint64_t>::max();
    expectParsedAs({
        {"0xff", Generator::InBases{255, std::nullopt}},
        {"0X1F", Generator::InBases{31, std::nullopt}},
        {"0b101", Generator::InBases{5, std::nullopt}},
        {"0o17", Generator::InBases{15, std::nullopt}},
        {"0x", std::nullopt},
        {"0xg", std::nullopt},
        {"0b102", std::nullopt},
        {"0x1ffffffffffffffff", refusedReadingOf(past64Bits)},
        {"255 to hex", Generator::InBases{255, Base::hexadecimal}},
        {"255 in hexadecimal", Generator::InBases{255, Base::hexadecimal}},
        {"0xff as dec", Generator::InBases{255, Base::decimal}},
        {"ff hex to dec", Generator::InBases{255, Base::decimal}},
        {"0xff hex to binary", Generator::InBases{255, Base::binary}},
        {"777 oct to dec", Generator::InBases{511, Base::decimal}},
        {"10 to bin", Generator::InBases{10, Base::binary}},
        {"18446744073709551615 to hex", Generator::InBases{largest, Base::hexadecimal}},
        {"18446744073709551616 to hex", refusedReadingOf(past64Bits)},
        {"-5 to hex", refusedReadingOf(negativeNumber)},
        {"-0 to hex", refusedReadingOf(negativeNumber)},
        {"- to hex", std::nullopt},
        {"ff to dec", std::nullopt},
        {"0x10 dec to hex", std::nullopt},
        {"10 to base64", std::nullopt},
        {"1 2 to hex", std::nullopt},
        {"255 to hex now", std::nullopt},
    });
}

TEST(GeneratorReaders, ReadDayCountsAndRanges)
{
    const QDateTime christmas = utcMidnight(2027, 12, 25);
    const QDateTime newYear = utcMidnight(2026, 1, 1);
    using Question = Generator::DayQuestion;
    expectParsedAs({
        {"days until 2027-12-25", Generator::Days{Question::until(christmas)}},
        {"days till 2027-12-25", Generator::Days{Question::until(christmas)}},
        {"Days TO 2027-12-25", Generator::Days{Question::until(christmas)}},
        {"days since 2026-01-01", Generator::Days{Question::since(newYear)}},
        {"days from 2026-01-01", Generator::Days{Question::since(newYear)}},
        {"days between 2027-12-25 and 2026-01-01", Generator::Days{Question::between(christmas, newYear)}},
        {"2026-01-01 to 2027-12-25", Generator::Days{Question::between(newYear, christmas)}},
        {"days until 2027-13-01", refusedReadingOf(datesSentence)},
        {"days until 2100-01-01", refusedReadingOf(datesSentence)},
        {"days until 2000-12-31", refusedReadingOf(datesSentence)},
        {"2027-02-30 to 2027-03-01", refusedReadingOf(datesSentence)},
        {"days before 2027-12-25", std::nullopt},
        {"days before 2027-13-25", std::nullopt},
        {"days until 2027-1-5", std::nullopt},
        {"days until tomorrow", std::nullopt},
        {"days between 2027-01-01 2026-01-01", std::nullopt},
        {"2027-01-01 to now", std::nullopt},
    });
}

TEST(GeneratorReaders, ReadDatesAtMidnightInTheCalendarsZone)
{
    const QTimeZone berlin("Europe/Berlin");
    const auto request = Generator::parse(QStringLiteral("days until 2027-07-01"), berlin);
    ASSERT_TRUE(request.has_value());
    const auto* days = request->as<Generator::Days>();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->question.first, QDateTime(QDate(2027, 6, 30), QTime(22, 0), QTimeZone::utc()));

    // Midnight in Berlin on the first day falls before 2001-01-01 00:00 UTC.
    expectParsedAs({{"days until 2001-01-01", refusedReadingOf(datesSentence)}}, berlin);
    expectParsedAs({{"days until 2001-01-01", Generator::Days{Generator::DayQuestion::until(utcMidnight(2001, 1, 1))}}});
}

TEST(GeneratorReaders, ReadNetworks)
{
    expectParsedAs({
        {"192.168.1.10/24", networkRequest(0xc0a8010a, 24)},
        {"cidr 10.0.0.0/8", networkRequest(0x0a000000, 8)},
        {"10.0.0.0/0", networkRequest(0x0a000000, 0)},
        {"10.0.0.0/32", networkRequest(0x0a000000, 32)},
        {"010.000.000.001/8", networkRequest(0x0a000001, 8)},
        {"fe80::1/64", refusedReadingOf(ipv6)},
        {"cidr ::1", refusedReadingOf(ipv6)},
        {"cidr fe80::zz/64", refusedReadingOf(ipv6)},
        {"12:30/5", std::nullopt},
        {"fe80::zz/64", std::nullopt},
        {"cidr 10.0.0.1", std::nullopt},
        {"1.2.3/8", std::nullopt},
        {"0010.0.0.1/8", std::nullopt},
        {"10.0.0.0/-1", std::nullopt},
        {"300.1.1.1/8", refusedReadingOf("Each part of an IPv4 address is 0 to 255")},
        {"300.1.1.1/99", refusedReadingOf("Each part of an IPv4 address is 0 to 255")},
        {"10.0.0.0/33", refusedReadingOf("An IPv4 prefix is 0 to 32")},
    });
}

TEST(GeneratorReaders, ReadPermissionModes)
{
    expectParsedAs({
        {"chmod 644", permissionsRequest(0644, true)},
        {"chmod 0644", permissionsRequest(0644, true)},
        {"chmod 4755", permissionsRequest(04755, true)},
        {"chmod 64", std::nullopt},
        {"chmod 64444", refusedReadingOf("A mode is three or four octal digits")},
        {"chmod 789", refusedReadingOf("Each digit of a mode is 0 to 7")},
        {"chmod rwxr-xr-x", permissionsRequest(0755, false)},
        {"chmod -rwxr-xr-x", permissionsRequest(0755, false)},
        {"chmod drwxr-xr-x", permissionsRequest(0755, false)},
        {"chmod rwsr-x---", permissionsRequest(04750, false)},
        {"chmod rwxrwxrwt", permissionsRequest(01777, false)},
        {"chmod rw-r-S---", permissionsRequest(02640, false)},
        {"chmod rwSr--r--", permissionsRequest(04644, false)},
        {"chmod rwxr-xr-t", permissionsRequest(01755, false)},
        {"chmod rwxr-sr-x", permissionsRequest(02755, false)},
        {"chmod xrwxr-xr-x", std::nullopt},
        {"chmod RWXR-XR-X", std::nullopt},
        {"chmod rwxr-xr-s", std::nullopt},
        {"chmod rwxr-xr-x extra", std::nullopt},
    });
}
