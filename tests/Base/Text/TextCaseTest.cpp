#include "Base/Text/TextCase.h"

#include "Base/Text/Utf16Writer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using To = Base::TextCase::To;

QString qtCased(const QString& text, To to)
{
    return to == To::upper ? text.toUpper() : text.toLower();
}

// Pieces that take every path: ASCII, the table's letters (some of which
// grow, as "ß" upper-cased does), letters past the table, pairs of
// surrogates that change case, and surrogates without their partner.
const QStringList textCasePieces{
    "a", "Z", "q", "7", " ", "\t", "-", "'", "\r\n", "é", "É", "ß", "İ", "ŉ", "ǰ", "ΐ", "Σ", "ς", "ǅ", "ﬀ", "ﬃ", "Ⅻ",
    "ⓐ", "Ⓐ", "ẞ", "ᾳ", "ᾼ", "K", "Å", "日本", "한국", "Привет", "مرحبا", "e\u0301", "\U00010400", "\U00010428",
    "😀", "👍🏽", "\u00a0", "\u2028",
};

QString randomText(std::mt19937& random, int pieces, bool asciiOnly, bool loneSurrogates)
{
    static const char ascii[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \t\n'-_.~/%+=&<>\"{}";
    QString text;
    for (int piece = 0; piece < pieces; ++piece) {
        if (asciiOnly || random() % 3 != 0) {
            text += QLatin1Char(ascii[random() % (sizeof(ascii) - 1)]);
        } else {
            text += textCasePieces[qsizetype(random() % textCasePieces.size())];
        }
        if (loneSurrogates && random() % 23 == 0)
            text += QChar(char16_t(random() % 2 ? 0xD83D : 0xDE00));
    }
    return text;
}

} // namespace

// The fast paths must give Qt's result to the unit, whatever the text.
TEST(TextCase, GivesQtsCaseForAnyText)
{
    std::mt19937 random(1218);
    for (int round = 0; round < 3000; ++round) {
        const bool asciiOnly = round % 3 == 0;
        const bool lone = round % 5 == 4;
        const QString text = randomText(random, int(random() % 60), asciiOnly, lone);
        for (const To to : {To::lower, To::upper}) {
            ASSERT_EQ(Base::TextCase::converted(text, to), qtCased(text, to)) << text.toStdString();
            Base::Utf16Writer out;
            out.append(u"«");
            Base::TextCase::append(out, text, to);
            ASSERT_EQ(out.take(), QStringLiteral("«") + qtCased(text, to)) << text.toStdString();
        }
    }
}

TEST(TextCase, CasesTheTextsWhereQtsMappingsAreSpecial)
{
    struct Case {
        QString text;
        QString lower;
        QString upper;
    } cases[] = {
        {"Straße", "straße", "STRASSE"},
        {QStringLiteral("İstanbul"), QStringLiteral("i\u0307stanbul"), QStringLiteral("İSTANBUL")},
        {QStringLiteral("\u0390"), QStringLiteral("\u0390"), QStringLiteral("\u0399\u0308\u0301")},
        {QStringLiteral("\U00010400x"), QStringLiteral("\U00010428x"), QStringLiteral("\U00010400X")},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base::TextCase::lower(c.text), c.lower) << c.text.toStdString();
        EXPECT_EQ(Base::TextCase::upper(c.text), c.upper) << c.text.toStdString();
    }
    // Where a lone surrogate stands decides what Qt does with it: the text goes to Qt whole.
    for (const QString& text : {QStringLiteral("A") + QChar(0xD800) + QStringLiteral("b"),
                                QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("B"), QString(QChar(0xD800))}) {
        EXPECT_EQ(Base::TextCase::lower(text), text.toLower());
        EXPECT_EQ(Base::TextCase::upper(text), text.toUpper());
    }
}

// Letters beyond ASCII are put over their lanes in a group of eight: every
// unit, at each place in a group, comes out as Qt cases it.
TEST(TextCase, CasesEveryUnitAmongAsciiAsQtDoes)
{
    for (char32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
        const QString text = QStringLiteral("aBcDeFg").left(int(unit % 8)) + QChar(char16_t(unit))
            + QStringLiteral("hIjKlMnOpQrStUv");
        for (const To to : {To::lower, To::upper})
            ASSERT_EQ(Base::TextCase::converted(text, to), qtCased(text, to)) << unsigned(unit);
    }
}
