#include "Platform/Text/EnchantSpellChecker.h"

#include <gtest/gtest.h>

using Platform::Linux::EnchantSpellChecker;

TEST(EnchantSpellChecker, TriesTheLocaleThenItsLanguage)
{
    EXPECT_EQ(EnchantSpellChecker::languageTags(QStringLiteral("de_DE")), (QStringList{"de_DE", "de"}));
    EXPECT_EQ(EnchantSpellChecker::languageTags(QStringLiteral("pt_BR.UTF-8")), (QStringList{"pt_BR", "pt"}));
    EXPECT_EQ(EnchantSpellChecker::languageTags(QStringLiteral("sr_RS@latin")), (QStringList{"sr_RS", "sr"}));
    EXPECT_EQ(EnchantSpellChecker::languageTags(QStringLiteral("fr")), (QStringList{"fr"}));
    EXPECT_EQ(EnchantSpellChecker::languageTags(QStringLiteral("C")), (QStringList{"en_US"}));
    EXPECT_EQ(EnchantSpellChecker::languageTags(QString()), (QStringList{"en_US"}));
}

// Uses the English dictionary that scripts/setup installs (hunspell-en-us).
TEST(EnchantSpellChecker, GuessesOnlyForMisspelledText)
{
    EnchantSpellChecker checker(QStringLiteral("en_US"));
    EXPECT_FALSE(checker.corrections(QStringLiteral("receive")));
    EXPECT_FALSE(checker.corrections(QStringLiteral("ice cream")));
    const auto guesses = checker.corrections(QStringLiteral("recieve"));
    ASSERT_TRUE(guesses) << "is hunspell-en-us installed?";
    EXPECT_TRUE(guesses->contains(QStringLiteral("receive")));
    EXPECT_TRUE(checker.corrections(QStringLiteral("ice creem")));
}

TEST(EnchantSpellChecker, ALanguageWithoutADictionaryChecksNothing)
{
    EnchantSpellChecker checker(QStringLiteral("zz_ZZ"));
    EXPECT_FALSE(checker.corrections(QStringLiteral("recieve")));
}
