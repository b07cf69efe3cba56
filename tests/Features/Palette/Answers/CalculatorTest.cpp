#include "Features/Palette/Answers/Calculator.h"

#include <gtest/gtest.h>

using Features::Palette::Calculator;

namespace {

// The outcome as one line: "= plain | display", "! message" or "not".
std::string calculated(const QString& text)
{
    const Calculator::Outcome outcome = Calculator::evaluate(text);
    if (const auto* result = std::get_if<Calculator::Result>(&outcome))
        return "= " + result->plain().toStdString() + " | " + result->display().toStdString();
    if (const auto* failed = std::get_if<Calculator::Failed>(&outcome))
        return "! " + failed->message.toStdString();
    return "not";
}

struct CalculatedCase {
    const char* text;
    const char* expected;
};

void expectCalculated(std::initializer_list<CalculatedCase> cases)
{
    for (const CalculatedCase& c : cases)
        EXPECT_EQ(calculated(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace

TEST(Calculator, BindsOperatorsByPrecedence)
{
    expectCalculated({
        {"2+3*4", "= 14 | 14"},
        {"(2+3)*4", "= 20 | 20"},
        {"7/2", "= 3.5 | 3.5"},
        {"2^10", "= 1024 | 1,024"},
        {"-2^2", "= -4 | -4"},
        {"2^-1", "= 0.5 | 0.5"},
        {"2^3^2", "= 512 | 512"},
        {"10 - 2 - 3", "= 5 | 5"},
        {"3 × 4", "= 12 | 12"},
        {"8 ÷ 2", "= 4 | 4"},
        {"5 − 3", "= 2 | 2"},
        {"0.1 + 0.2", "= 0.3 | 0.3"},
    });
}

TEST(Calculator, ReadsFunctionsConstantsAndImplicitMultiplication)
{
    expectCalculated({
        {"sin 30", "= 0.5 | 0.5"},
        {"sin 180", "= 1.22464679915e-16 | 1.22464679915e-16"},
        {"log 1000", "= 3 | 3"},
        {"ln e", "= 1 | 1"},
        {"SQRT(16)", "= 4 | 4"},
        {"sqrt 16", "= 4 | 4"},
        {"round(-2.5)", "= -3 | -3"},
        {"round -2.5", "not"},
        {"2pi", "= 6.28318530718 | 6.28318530718"},
        {"=pi", "= 3.14159265359 | 3.14159265359"},
        {"Pi*2", "= 6.28318530718 | 6.28318530718"},
        {"2(3+4)", "= 14 | 14"},
        {"(1+2)(3+4)", "= 21 | 21"},
        {"pi(2)", "= 6.28318530718 | 6.28318530718"},
        {"(2)3", "= 6 | 6"},
        {"2 sqrt 9", "= 6 | 6"},
        {"(2)pi", "not"},
        {"pi 2", "not"},
        {"2 3", "not"},
        {"2x3", "not"},
        {"log10", "= 1 | 1"},
    });
}

TEST(Calculator, AppliesPercentagesToTheRunningValue)
{
    expectCalculated({
        {"200 + 10%", "= 220 | 220"},
        {"200 - 10%", "= 180 | 180"},
        {"200 + 10% + 10%", "= 242 | 242"},
        {"10% + 5%", "= 0.15 | 0.15"},
        {"10% + 200", "= 200.1 | 200.1"},
        {"200 * 10%", "= 20 | 20"},
        {"5%%", "= 0.0005 | 0.0005"},
        {"sqrt 25%", "= 0.5 | 0.5"},
        {"50%(200)", "= 100 | 100"},
        {"5%", "= 0.05 | 0.05"},
        {"200 + 2^10%", "= 201.071773463 | 201.071773463"},
        {"200 + -10%", "= 180 | 180"},
    });
}

TEST(Calculator, TellsCalculationsFromOtherText)
{
    expectCalculated({
        {"= 42", "= 42 | 42"},
        {"=42", "= 42 | 42"},
        {"42", "not"},
        {"pi", "not"},
        {"sqrt", "not"},
        {"=sqrt", "not"},
        {"-5", "= -5 | -5"},
        {"2**3", "not"},
        {"1e3", "not"},
        {"1.2.3", "not"},
        {"192.168.0.1", "not"},
        {"1,234 + 1", "= 1235 | 1,235"},
        {"1,234,567 * 1", "= 1234567 | 1,234,567"},
        {"1,23 + 1", "not"},
        {"1,2345 + 1", "not"},
        {"1,5 + 1", "not"},
        {"½ + 1", "not"},
        {"", "not"},
        {"  \t ", "not"},
        {"=", "not"},
        {"(1+2", "not"},
        {"1+2)", "not"},
    });
}

TEST(Calculator, FormatsPlainAndDisplayTexts)
{
    expectCalculated({
        {"-1234.5 * 1", "= -1234.5 | -1,234.5"},
        {"=-0", "= 0 | 0"},
        {"1234567.891 * 1", "= 1234567.891 | 1,234,567.891"},
        {"999999999999999 * 1", "= 999999999999999 | 999,999,999,999,999"},
        {"10^15", "= 1e+15 | 1e+15"},
        {"1/3", "= 0.333333333333 | 0.333333333333"},
    });
}

// A divisor that really was zero is the only division by zero; an overflow
// divided afterwards is too large, and a logarithm of zero is not a number.
TEST(Calculator, NamesOnlyTheRealFaultOfANonFiniteValue)
{
    expectCalculated({
        {"1/0", "! Cannot divide by zero"},
        {"5 / (2 - 2)", "! Cannot divide by zero"},
        {"0/0", "! Not a number"},
        {"sqrt(-1)", "! Not a number"},
        {"ln(-1)", "! Not a number"},
        {"10^400", "! Too large"},
        {"10^400/2", "! Too large"},
        {"log 0", "! Not a number"},
        {"ln 0", "! Not a number"},
        {"=log 0", "! Not a number"},
    });
}

TEST(Calculator, BoundsNestingAndLength)
{
    const auto nested = [](int depth) { return QString(depth, QLatin1Char('(')) + QStringLiteral("5") + QString(depth, QLatin1Char(')')) + QStringLiteral("+1"); };
    EXPECT_EQ(calculated(nested(64)), "= 6 | 6");
    EXPECT_EQ(calculated(nested(65)), "not");

    QString longest = QStringLiteral("1");
    while (longest.size() < 300)
        longest += QStringLiteral("+1");
    longest.chop(longest.size() - 299);
    longest += QStringLiteral("1"); // 300 characters, the last term "11"
    ASSERT_EQ(longest.size(), 300);
    EXPECT_NE(calculated(longest), "not");
    EXPECT_EQ(calculated(longest + QStringLiteral("1")), "not");
    // Padding outside the expression does not count.
    EXPECT_NE(calculated(QStringLiteral("   ") + longest + QStringLiteral("\t")), "not");
}
