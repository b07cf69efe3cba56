#include "Base/Text/CodeCase.h"

#include <gtest/gtest.h>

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
