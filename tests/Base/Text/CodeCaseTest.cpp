#include "Base/Text/CodeCase.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

namespace {

using Style = Base::CodeCase::Style;

QString converted(Style style, const QString& text)
{
    return Base::CodeCase(style).convert(text);
}

} // namespace

TEST(CodeCase, RawValuesAreExactAndInDeclarationOrder)
{
    QStringList names;
    for (const Base::CodeCase codeCase : Base::CodeCase::allCases()) {
        names.append(codeCase.rawValue());
        EXPECT_EQ(Base::CodeCase::fromRawValue(codeCase.rawValue()), codeCase);
    }
    EXPECT_EQ(names, (QStringList{"camel", "pascal", "snake", "kebab", "constant", "slug"}));
    EXPECT_FALSE(Base::CodeCase::fromRawValue(QStringLiteral("Camel")));
    EXPECT_FALSE(Base::CodeCase::fromRawValue(QString()));
}

TEST(CodeCase, EveryStyleOfOneIdentifier)
{
    const QString text = QStringLiteral("userID parser");
    EXPECT_EQ(converted(Style::camel, text), QStringLiteral("userIdParser"));
    EXPECT_EQ(converted(Style::pascal, text), QStringLiteral("UserIdParser"));
    EXPECT_EQ(converted(Style::snake, text), QStringLiteral("user_id_parser"));
    EXPECT_EQ(converted(Style::kebab, text), QStringLiteral("user-id-parser"));
    EXPECT_EQ(converted(Style::constant, text), QStringLiteral("USER_ID_PARSER"));
    EXPECT_EQ(converted(Style::slug, text), QStringLiteral("userid-parser"));
}

TEST(CodeCase, SplitsOnCaseChangesKeepsAcronymsAndSkipsApostrophes)
{
    struct Case {
        QString text;
        QStringList words;
    } cases[] = {
        {"userName", {"user", "Name"}},
        {"HTTPServerError", {"HTTP", "Server", "Error"}},
        {"version2Beta", {"version2", "Beta"}},
        {"utf8 v2beta", {"utf8", "v2beta"}},
        {"don't  panic", {"dont", "panic"}},
        {"path/to_file-name.txt", {"path", "to", "file", "name", "txt"}},
        // A capital written as a letter and a combining accent is one upper-case character.
        {QStringLiteral("caf\u00e9E\u0301t\u00e9"), {QStringLiteral("caf\u00e9"), QStringLiteral("E\u0301t\u00e9")}},
        {QStringLiteral("日本語テキスト"), {QStringLiteral("日本語テキスト")}},
        // Letters below the combining marks are judged from a table made from the same properties.
        {QStringLiteral("naïveÉtude"), {QStringLiteral("naïve"), QStringLiteral("Étude")}},
        {QStringLiteral("ÉTÉcafé"), {QStringLiteral("ÉT"), QStringLiteral("Écafé")}},
        {QStringLiteral("x×y a b"), {"x", "y", "a", "b"}},
        {QStringLiteral("ªb Zoë² ŉZ"), {QStringLiteral("ªb"), QStringLiteral("Zoë²"), QStringLiteral("ŉ"), "Z"}},
        {QStringLiteral("Ǆǅǆx"), {QStringLiteral("Ǆǅǆx")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base::CodeCase::words(c.text), c.words) << c.text.toStdString();
}

TEST(CodeCase, StylesOfTheWorkedExamples)
{
    struct Case {
        Style style;
        QString text;
        QString expected;
    } cases[] = {
        {Style::snake, "HTTPServerError", "http_server_error"},
        {Style::camel, "HTTPServerError", "httpServerError"},
        {Style::kebab, "version2Beta", "version2-beta"},
        {Style::constant, "utf8 String", "UTF8_STRING"},
        {Style::pascal, "don't panic", "DontPanic"},
        {Style::slug, "don't panic", "dont-panic"},
        {Style::slug, QStringLiteral("It\u2019s 2024!"), "its-2024"},
        {Style::snake, "  leading and trailing  ", "leading_and_trailing"},
        {Style::slug, QStringLiteral("Été rapide"), "ete-rapide"},
        {Style::camel, QStringLiteral("Été rapide"), QStringLiteral("étéRapide")},
        {Style::slug, QStringLiteral("Héllo, Wörld!"), "hello-world"},
        // Full case mappings: one character may become several.
        {Style::constant, QStringLiteral("straße"), "STRASSE"},
        // Letters without an ASCII decomposition and other scripts are transliterated.
        {Style::slug, QStringLiteral("Straße Øst"), "strasse-ost"},
        {Style::slug, QStringLiteral("Привет, мир"), "privet-mir"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(converted(c.style, c.text), c.expected) << c.text.toStdString();
}

TEST(CodeCase, TextWithoutLettersOrDigitsGivesNothingInEveryStyle)
{
    for (const Base::CodeCase codeCase : Base::CodeCase::allCases()) {
        EXPECT_EQ(codeCase.convert(QString()), QString());
        EXPECT_EQ(codeCase.convert(QStringLiteral("--- ???")), QString());
    }
}

// Long texts are transliterated in batches of words: nothing may be lost,
// doubled or run together where a batch or an over-long word is cut.
TEST(CodeCase, LongTextSlugsAsItsWordsDo)
{
    const QStringList vocabulary{QStringLiteral("naïve"), QStringLiteral("Привет"), QStringLiteral("café"),
                                 QStringLiteral("Straße"), QStringLiteral("plain"), QStringLiteral("Zoë's"),
                                 QStringLiteral("42")};
    QStringList words;
    QStringList expected;
    for (int index = 0; index < 3000; ++index) {
        const QString word = vocabulary[(index * 7 + index / 5) % vocabulary.size()];
        words.append(word);
        expected.append(Base::CodeCase::slug(word));
    }
    EXPECT_EQ(Base::CodeCase::slug(words.join(u' ')), expected.join(u'-'));
    EXPECT_EQ(Base::CodeCase::slug(words.join(u'\n')), expected.join(u'-'));

    const QString longWord = QString(QStringLiteral("é")).repeated(5000) + QStringLiteral("e\u0301").repeated(3000);
    EXPECT_EQ(Base::CodeCase::slug(longWord), QString(u'e').repeated(8000));
}

namespace {

QString firstCharacterUpper(const QString& word)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype first = std::max<qsizetype>(finder.toNextBoundary(), 1);
    return word.left(first).toUpper() + word.mid(first).toLower();
}

// Each style built the plain way: the words, each cased by Qt.
QString styledByQt(Style style, const QString& text)
{
    QStringList words = Base::CodeCase::words(text);
    for (qsizetype index = 0; index < words.size(); ++index) {
        QString& word = words[index];
        switch (style) {
        case Style::camel: word = index == 0 ? word.toLower() : firstCharacterUpper(word); break;
        case Style::pascal: word = firstCharacterUpper(word); break;
        case Style::constant: word = word.toUpper(); break;
        default: word = word.toLower(); break;
        }
    }
    const QString separator = style == Style::kebab ? QStringLiteral("-")
        : style == Style::snake || style == Style::constant ? QStringLiteral("_")
                                                            : QString();
    return words.join(separator);
}

// Lower case, apostrophes dropped, runs of letters and digits joined by "-".
QString asciiSlugByRule(const QString& text)
{
    QString lowered = text.toLower();
    lowered.remove(u'\'');
    QStringList runs = lowered.split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts);
    return runs.join(u'-');
}

QString randomWords(std::mt19937& random, bool asciiOnly)
{
    static const char ascii[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \t\n'-_.~/+{}";
    const QStringList others{QStringLiteral("é"), QStringLiteral("É"), QStringLiteral("ß"), QStringLiteral("İ"),
                             QStringLiteral("e\u0301"), QStringLiteral("E\u0301"), QStringLiteral("Σ"),
                             QStringLiteral("日本"), QStringLiteral("\u2019"), QStringLiteral("\U00010400"),
                             QStringLiteral("ǅ"), QStringLiteral("٣"), QStringLiteral("ª"),
                             QStringLiteral("×"), QStringLiteral(" "), QStringLiteral("ŉ"),
                             QStringLiteral("²"), QStringLiteral("ÿ"), QStringLiteral("Ǆ"),
                             QStringLiteral("ΐ"), QStringLiteral("և"), QStringLiteral("ï")};
    QString text;
    const int pieces = int(random() % 80);
    for (int piece = 0; piece < pieces; ++piece) {
        if (asciiOnly || random() % 4 != 0)
            text += QLatin1Char(ascii[random() % (sizeof(ascii) - 1)]);
        else
            text += others[qsizetype(random() % others.size())];
    }
    return text;
}

} // namespace

// ASCII words are cased without Qt; any other word goes through it. Both
// must give what Qt gives for the words.
TEST(CodeCase, EveryStyleIsItsWordsCasedByQt)
{
    std::mt19937 random(20261218);
    for (int round = 0; round < 2000; ++round) {
        const QString text = randomWords(random, round % 2 == 0);
        for (const Style style : {Style::camel, Style::pascal, Style::snake, Style::kebab, Style::constant}) {
            ASSERT_EQ(converted(style, text), styledByQt(style, text)) << text.toStdString();
        }
        // Split once, kebab and camel case are made from snake and Pascal case.
        const Base::CodeCase::SplitOnce split(text);
        for (const Style style : {Style::kebab, Style::camel, Style::snake, Style::constant, Style::pascal}) {
            ASSERT_EQ(converted(style, text), styledByQt(style, text)) << text.toStdString();
        }
        if (round % 2 == 0) {
            ASSERT_EQ(converted(Style::slug, text), asciiSlugByRule(text)) << text.toStdString();
        }
    }
}

// A split goes in two stretches cut after a separator past the middle; the
// words are the whole text's wherever the middle falls.
TEST(CodeCase, ASplitInStretchesGivesTheWholeTextsWords)
{
    const QString texts[] = {
        QStringLiteral("parseHTTPHeaders now"), QStringLiteral("ab cdEF\r\nGh"), QStringLiteral("x \u0301y zZ wW"),
        QStringLiteral("do not stop don't"), QStringLiteral("onelongwordonly"), QStringLiteral("Zo\u00eb's caf\u00e9  na\u00efve"),
        QStringLiteral("x_y{\"k\": 1} ABCdef"), QStringLiteral("a b"), QStringLiteral(" "), QString(),
    };
    for (const QString& text : texts) {
        QList<QString> alone;
        for (const Base::CodeCase codeCase : Base::CodeCase::allCases())
            alone.append(codeCase.convert(text));
        const Base::CodeCase::SplitOnce split(text);
        for (int part = Base::CodeCase::SplitOnce::parts - 1; part >= 0; --part)
            split.splitPart(part);
        QList<QString> shared;
        for (const Base::CodeCase codeCase : Base::CodeCase::allCases())
            shared.append(codeCase.convert(text));
        EXPECT_EQ(shared, alone) << text.toStdString();
    }
}

// Plain ASCII is split eight units at a time between the words that need
// the full rules. Long texts mixing both, with words cut at every place in a
// group of eight, must give the words the plain way gives.
TEST(CodeCase, ASplitOfLongMixedTextGivesThePlainWaysWords)
{
    const QStringList words{
        QStringLiteral("parse"), QStringLiteral("HTTPHeaders"), QStringLiteral("x"), QStringLiteral("ABCdef"),
        QStringLiteral("a1B2"), QStringLiteral("42"), QStringLiteral("iOS"), QStringLiteral("don't"),
        QStringLiteral("na\u00efve"), QStringLiteral("Zo\u00eb"), QStringLiteral("E\u0301t"), QStringLiteral("\u65e5\u672c"),
        QStringLiteral("\U00010400x"), QStringLiteral("\u01c5a"), QStringLiteral("\u0130i"), QStringLiteral("\u00df"),
        QStringLiteral("aBcDeFgHiJkLmNoP"), QStringLiteral("\u03a3"), QStringLiteral("\u0600"), QStringLiteral("x\u200dy"),
        QStringLiteral("ABCDEFGHIJKLMNOPQRs"), QStringLiteral("z9Z9z9Z9z"), QStringLiteral("\u00c9COLE\u00c9l\u00e8ve"),
        QStringLiteral("\u00c0bcD\u00c9f\u00ff"), QStringLiteral("\u00b5\u00aa\u00b2x\u00d7y"), QStringLiteral("\u0149n"),
        QStringLiteral("ABC\u00e9")};
    const QStringList separators{QString(), QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("_"),
                                 QStringLiteral("-"), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                                 QStringLiteral("{\""), QStringLiteral("\": "), QStringLiteral("'"), QStringLiteral(" \u0301"),
                                 QStringLiteral("\u2019"), QStringLiteral("\u00a0"), QStringLiteral("\t ")};
    std::mt19937 random(20261218);
    for (int round = 0; round < 1500; ++round) {
        QString text;
        const int count = int(random() % 70);
        for (int word = 0; word < count; ++word) {
            text += words[qsizetype(random() % words.size())];
            text += separators[qsizetype(random() % separators.size())];
        }
        const Base::CodeCase::SplitOnce split(text);
        for (const Style style : {Style::snake, Style::constant, Style::pascal, Style::kebab, Style::camel}) {
            ASSERT_EQ(converted(style, text), styledByQt(style, text)) << text.toStdString();
        }
    }
}

// Work on other threads shares one split; every style comes out as if
// each had split the text itself.
TEST(CodeCase, ASplitSharedWithOtherThreadsGivesTheSameStyles)
{
    const QString text = QStringLiteral("don't parseHTTPHeaders for Zoë's café ").repeated(400);
    QList<QString> alone;
    for (const Base::CodeCase codeCase : Base::CodeCase::allCases())
        alone.append(codeCase.convert(text));

    const Base::CodeCase::SplitOnce split(text);
    QList<QString> shared(alone.size());
    std::vector<std::thread> threads;
    for (qsizetype index = 0; index < alone.size(); ++index) {
        threads.emplace_back([&, index] {
            const Base::CodeCase::SplitOnce::Here here(split);
            shared[index] = Base::CodeCase::allCases().at(index).convert(text);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared, alone);
}
