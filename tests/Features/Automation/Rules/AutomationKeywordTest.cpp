#include "Features/Automation/Rules/AutomationKeyword.h"

#include <gtest/gtest.h>

using Features::Automation::AutomationKeyword;

TEST(AutomationKeyword, WordsAreShortLowerCaseLettersAndDigits)
{
    const QString lettersAndDigits =
        QStringLiteral("The keyword is one lowercase word of letters and digits, 2 to 20 long, starting with a letter");
    for (const QString& refused : {QStringLiteral("a"), QStringLiteral("1ab"), QStringLiteral("Ab"), QStringLiteral("ab-c"),
                                   QString(21, QLatin1Char('a')), QStringLiteral("caf\u00e9")})
        EXPECT_EQ(AutomationKeyword::problem(refused), lettersAndDigits) << refused.toStdString();
    for (const QString& accepted : {QStringLiteral("ab"), QStringLiteral("a1"), QString(20, QLatin1Char('a'))})
        EXPECT_EQ(AutomationKeyword::problem(accepted), std::nullopt) << accepted.toStdString();
    EXPECT_EQ(AutomationKeyword::problem(QString()), QStringLiteral("Choose a keyword"));
}

TEST(AutomationKeyword, ThePalettesWordsAreReservedAndAGivenSetReplacesThem)
{
    AutomationKeyword::reservedProvider() = nullptr;
    for (const char* word : {"wifi", "open", "sha256"})
        EXPECT_EQ(AutomationKeyword::problem(QString::fromLatin1(word)),
                  QStringLiteral("The Command Palette already uses \u201C%1\u201D, so choose another keyword").arg(QLatin1String(word)));
    EXPECT_EQ(AutomationKeyword::alwaysReserved().size(), 31);
    EXPECT_EQ(AutomationKeyword::problem(QStringLiteral("calc")), std::nullopt);
    AutomationKeyword::reservedProvider() = [] { return QSet<QString>{QStringLiteral("calc")}; };
    EXPECT_NE(AutomationKeyword::problem(QStringLiteral("calc")), std::nullopt);
    EXPECT_EQ(AutomationKeyword::problem(QStringLiteral("open"), QSet<QString>{QStringLiteral("tr")}), std::nullopt);
    EXPECT_NE(AutomationKeyword::problem(QStringLiteral("tr"), QSet<QString>{QStringLiteral("tr")}), std::nullopt);
    AutomationKeyword::reservedProvider() = nullptr;
}

TEST(AutomationKeyword, TheTextAfterTheKeyword)
{
    const QString tr = QStringLiteral("tr");
    const QList<std::pair<QString, std::optional<QString>>> cases{
        {QStringLiteral("tr"), QString()},
        {QStringLiteral("TR"), QString()},
        {QStringLiteral("tr   "), QString()},
        {QStringLiteral("tr hello world"), QStringLiteral("hello world")},
        {QStringLiteral("TR Hello"), QStringLiteral("Hello")},
        {QStringLiteral("trx hello"), std::nullopt},
        {QStringLiteral("hello tr"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(AutomationKeyword::textAfter(tr, query), expected) << query.toStdString();
}
