#include "Features/Palette/Answers/Calculator.h"
#include "Features/Palette/Answers/UnitConversion.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <string>

namespace {

// Switches the C and Qt locales to German for one test: "," is its decimal
// point and "." its group separator, the reverse of the answers' texts.
class GermanLocale {
public:
    GermanLocale()
        : m_previous(std::setlocale(LC_ALL, nullptr))
        , m_previousQt(QLocale())
    {
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanLocale()
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        QLocale::setDefault(m_previousQt);
    }
    bool isActive() const { return m_active; }

private:
    std::string m_previous;
    QLocale m_previousQt;
    bool m_active = false;
};

} // namespace

TEST(AnswerLocale, AnswersIgnoreThePersonsLocale)
{
    const GermanLocale german;
    if (!german.isActive())
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated on this machine (scripts/setup makes it)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the C locale did not switch";

    const auto units = Features::Palette::UnitConversion::evaluate(QStringLiteral("5 km to mi"));
    ASSERT_TRUE(units);
    EXPECT_EQ(units->value.plain(), QStringLiteral("3.10686"));
    EXPECT_EQ(Features::Palette::UnitConversion::evaluate(QStringLiteral("1,000.5 m to km"))->value.plain(),
              QStringLiteral("1.0005"));

    const auto outcome = Features::Palette::Calculator::evaluate(QStringLiteral("1234.5 * 2 + 0.25"));
    const auto* result = std::get_if<Features::Palette::Calculator::Result>(&outcome);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->plain(), QStringLiteral("2469.25"));
    EXPECT_EQ(result->display(), QStringLiteral("2,469.25"));
    EXPECT_EQ(Features::Palette::Calculator::Result{1e20}.plain(), QStringLiteral("1e+20"));
}
