#include "Base/Text/JsonFormatter.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <ostream>
#include <random>

using Base::JsonFormatter;
using Base::JsonValue;

namespace Features::Clipboard {

void PrintTo(const JsonFormatter::Failure& failure, std::ostream* out)
{
    *out << failure.description().toStdString();
}

} // namespace Features::Clipboard

namespace {

JsonValue parsed(const QString& text)
{
    const JsonFormatter::Parsed result = JsonFormatter::parse(text);
    if (const auto* failure = std::get_if<JsonFormatter::Failure>(&result)) {
        ADD_FAILURE() << failure->description().toStdString() << " in " << text.toStdString();
        return JsonValue();
    }
    return std::get<JsonValue>(result);
}

QString pretty(const QString& text)
{
    return JsonFormatter::format(parsed(text), true);
}

QString minified(const QString& text)
{
    return JsonFormatter::format(parsed(text), false);
}

struct FailureCase {
    QByteArray text;
    const char* message;
    qsizetype line;
    qsizetype column;
};

} // namespace

TEST(JsonFormatter, ReportsEveryFailureWhereReadingStopped)
{
    const FailureCase cases[] = {
        {"", "Nothing to parse", 1, 1},
        {"   ", "Nothing to parse", 1, 4},
        {"1 2", "Unexpected text after the end of the value", 1, 3},
        {"01", "Unexpected text after the end of the value", 1, 2},
        {"nullx", "Unexpected text after the end of the value", 1, 5},
        {"[", "Expected a value", 1, 2},
        {"{\"a\":", "Expected a value", 1, 6},
        {"[1,2,]", "Unexpected character \"]\"", 1, 6},
        {"[1,\xC2\xA0" "2]", "Unexpected character whitespace", 1, 4},
        {"\x0B", "Unexpected character whitespace", 1, 1},
        {"\x01", "Unexpected character \"\x01\"", 1, 1},
        {"@", "Unexpected character \"@\"", 1, 1},
        {"[\"\xC3\xA9\xF0\x9F\x98\x80\", x]", "Unexpected character \"x\"", 1, 8},
        {"\xFF", "Unexpected character \"\xEF\xBF\xBD\"", 1, 1},
        {"[1,\r\n\r]", "Unexpected character \"]\"", 2, 2},
        {"{\"a\":1,}", "Expected a key in quotes", 1, 8},
        {"{", "Expected a key in quotes", 1, 2},
        {"{1:2}", "Expected a key in quotes", 1, 2},
        {"{\"a\" 1}", "Expected a colon after the key", 1, 6},
        {"{\"a\"", "Expected a colon after the key", 1, 5},
        {"{\"a\":1 \"b\":2}", "Expected a comma or a closing brace", 1, 8},
        {"{\"a\":1", "Expected a comma or a closing brace", 1, 7},
        {"[1 2]", "Expected a comma or a closing bracket", 1, 4},
        {"[1", "Expected a comma or a closing bracket", 1, 3},
        {"[nullx]", "Expected a comma or a closing bracket", 1, 6},
        {"\"abc", "A string was never closed", 1, 5},
        {"\"\\u00e9", "A string was never closed", 1, 8},
        {"\"a\tb\"", "A control character inside a string must be escaped", 1, 4},
        {"[\n\"\n\"]", "A control character inside a string must be escaped", 3, 1},
        {"\"ab\\", "Unfinished escape", 1, 5},
        {"\"\\x\"", "Unknown escape \\\\x", 1, 4},
        {"\"\\\xC3\xA9\"", "Unknown escape \\\\\xC3\xA9", 1, 4},
        {"\"\\u12G4\"", "Expected four hex digits", 1, 6},
        {"\"\\u12", "Expected four hex digits", 1, 6},
        {"\"\\u\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94\"", "Expected four hex digits", 1, 8},
        {"\"\\uD83D\"", "Expected the second half of a pair", 1, 8},
        {"\"\\uD83D", "Expected the second half of a pair", 1, 8},
        {"\"\\uD83D\\n\"", "Expected the second half of a pair", 1, 9},
        {"\"\\uD83D\\u0041\"", "Expected the second half of a pair", 1, 14},
        {"\"\\uDE00\"", "Not a character", 1, 8},
        {"-", "Expected a digit", 1, 2},
        {"[-a]", "Expected a digit", 1, 3},
        {"1.", "Expected a digit after the decimal point", 1, 3},
        {"1.e5", "Expected a digit after the decimal point", 1, 3},
        {"1e", "Expected a digit in the exponent", 1, 3},
        {"1E+", "Expected a digit in the exponent", 1, 4},
        {"[1e-x]", "Expected a digit in the exponent", 1, 5},
        {"tru", "Expected true, false or null", 1, 1},
        {"{\n  \"a\": tru\n}", "Expected true, false or null", 2, 8},
        {"[fals]", "Expected true, false or null", 1, 2},
    };
    for (const FailureCase& c : cases) {
        const JsonFormatter::Failure expected{QString::fromUtf8(c.message), c.line, c.column};
        const JsonFormatter::Parsed result = JsonFormatter::parse(QByteArrayView(c.text));
        const auto* failure = std::get_if<JsonFormatter::Failure>(&result);
        ASSERT_TRUE(failure) << c.text.toStdString();
        EXPECT_EQ(*failure, expected) << c.text.toStdString();
        const JsonFormatter::Printed printed = JsonFormatter::reformatUtf8(QByteArrayView(c.text), true);
        ASSERT_TRUE(std::holds_alternative<JsonFormatter::Failure>(printed)) << c.text.toStdString();
        EXPECT_EQ(std::get<JsonFormatter::Failure>(printed), expected) << "in one pass: " << c.text.toStdString();
    }
}

TEST(JsonFormatter, FailureDescriptionNamesLineAndColumn)
{
    const JsonFormatter::Failure failure{QStringLiteral("Expected a key in quotes"), 3, 14};
    EXPECT_EQ(failure.description(), QStringLiteral("Expected a key in quotes at line 3, column 14"));
}

TEST(JsonFormatter, RefusesNestingPast512Levels)
{
    const QString deepest = QString(512, u'[') + QString(512, u']');
    EXPECT_EQ(JsonFormatter::format(parsed(deepest), false), deepest);

    const QByteArray tooDeep = QByteArray(256, '[') + QByteArray(257, '{').replace("{", "{\"k\":").chopped(4)
        + QByteArray(100000, ']');
    const auto result = JsonFormatter::parse(QByteArrayView(tooDeep));
    const auto* failure = std::get_if<JsonFormatter::Failure>(&result);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, QStringLiteral("Nesting is deeper than 512 levels"));
    EXPECT_EQ(failure->column, 256 + 256 * 5 + 1);

    // Far deeper input fails the same way instead of exhausting the stack.
    const auto abyss = JsonFormatter::parse(QByteArrayView(QByteArray(1'000'000, '[')));
    ASSERT_TRUE(std::holds_alternative<JsonFormatter::Failure>(abyss));
    EXPECT_EQ(std::get<JsonFormatter::Failure>(abyss).column, 513);
}

TEST(JsonFormatter, PrettyPrintsTwoSpacesPerLevel)
{
    EXPECT_EQ(pretty(QStringLiteral(R"({"a":[1,2],"b":{}})")),
        QStringLiteral("{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {}\n}"));
    EXPECT_EQ(pretty(QStringLiteral(" [ ] ")), QStringLiteral("[]"));
    EXPECT_EQ(minified(QStringLiteral(" { } ")), QStringLiteral("{}"));
    EXPECT_EQ(pretty(QStringLiteral(" \"x\" ")), QStringLiteral("\"x\""));
}

TEST(JsonFormatter, KeepsWhatWasWritten)
{
    const struct {
        QString input;
        QString minified;
    } cases[] = {
        {QStringLiteral("[1.50, 1e5, -0, 1E+05, 0.0e-0, 123456789012345678901234567890]"),
            QStringLiteral("[1.50,1e5,-0,1E+05,0.0e-0,123456789012345678901234567890]")},
        {QStringLiteral(R"({"k": 1, "k": 2, "a": 0})"), QStringLiteral(R"({"k":1,"k":2,"a":0})")},
        {QStringLiteral(R"(["\u00e9", "a\/b", "\ud83d\ude00"])"), QStringLiteral("[\"é\",\"a/b\",\"😀\"]")},
        {QStringLiteral(R"(["\"\\\b\f\n\r\t", "\u0001\u001F\u007f"])"),
            QStringLiteral("[\"\\\"\\\\\\b\\f\\n\\r\\t\",\"\\u0001\\u001f\u007f\"]")},
        {QStringLiteral("[true,false,null]"), QStringLiteral("[true,false,null]")},
        {QStringLiteral("\r\n\t {\"a b\" : [ \"c : d\" , { } ] }\n"), QStringLiteral(R"({"a b":["c : d",{}]})")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(minified(c.input), c.minified) << c.input.toStdString();
}

TEST(JsonFormatter, ReadsBackWhatItPrints)
{
    const QString document = QStringLiteral(
        R"({"name":"Zoë \"Z\"","list":[1,-2.5e-3,{"deep":[[],{}]},null,true],"tab":"a\tb","emoji":"😀"})");
    const JsonValue value = parsed(document);
    EXPECT_EQ(parsed(JsonFormatter::format(value, true)), value);
    EXPECT_EQ(parsed(JsonFormatter::format(value, false)), value);
    EXPECT_EQ(JsonFormatter::format(parsed(JsonFormatter::format(value, true)), false), document);
}

TEST(JsonFormatter, PrintsInOnePassWhatItPrintsFromTheValue)
{
    const QByteArray documents[] = {
        R"({"a":[1,2],"b":{},"c":[],"d":[{"e":null}]})",
        R"(["\u00e9\/\"\\\b\f\n\r\t\u0001\ud83d\ude00", "plain é 😀", 1.50, -0, 1E+05, true, false])",
        "  {\"k\" : 1 , \"k\" : \"x\" }  ",
        "\"broken \xC3( and \xFF bytes\"",
        "[[[[[]]]],{\"\":{\"\":[]}}]",
        "7",
    };
    for (const QByteArray& document : documents) {
        const auto parsedValue = JsonFormatter::parse(QByteArrayView(document));
        ASSERT_TRUE(std::holds_alternative<JsonValue>(parsedValue)) << document.toStdString();
        for (const bool pretty : {true, false}) {
            const auto printed = JsonFormatter::reformatUtf8(QByteArrayView(document), pretty);
            ASSERT_TRUE(std::holds_alternative<QByteArray>(printed));
            EXPECT_EQ(std::get<QByteArray>(printed), JsonFormatter::formatUtf8(std::get<JsonValue>(parsedValue), pretty))
                << document.toStdString();
        }
    }
}

TEST(JsonFormatter, StreamsALargeDocumentToADevice)
{
    // Large enough that the text in memory is read in pieces side by side.
    QByteArray document = "[";
    for (int i = 0; i < 80000; ++i)
        document += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + R"(,"name":"caf\u00e9 )"
            + QByteArray::number(i) + "\"}";
    document += "]";
    QBuffer streamed;
    streamed.open(QIODevice::WriteOnly);
    EXPECT_FALSE(JsonFormatter::reformat(QByteArrayView(document), true, streamed));
    const auto inMemory = JsonFormatter::reformatUtf8(QByteArrayView(document), true);
    ASSERT_TRUE(std::holds_alternative<QByteArray>(inMemory));
    EXPECT_GT(document.size(), 2 * 1024 * 1024);
    EXPECT_EQ(streamed.data(), std::get<QByteArray>(inMemory));

    QBuffer broken;
    broken.open(QIODevice::WriteOnly);
    const auto failure = JsonFormatter::reformat(QByteArrayView(document.chopped(1)), false, broken);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, QStringLiteral("Expected a comma or a closing bracket"));
}

// Cut after commas into pieces of every small size, read and printed apart:
// the same text as read whole, or nothing for what does not parse (each
// piece's reader checks where the cut guessed it stands).
TEST(JsonFormatter, PrintsInPiecesWhatItPrintsWhole)
{
    const QByteArray nested = QByteArray(512, '[') + "1,2" + QByteArray(512, ']');
    // Long enough to be scanned 64 bytes at a time: runs of backslashes,
    // escaped quotes and structure inside strings, across every offset.
    QByteArray escapes = "[";
    for (int i = 0; i < 3000; ++i)
        escapes += (i ? "," : "") + QByteArray("\"") + QByteArray(i % 7, 'x') + QByteArray(2 * (i % 5), '\\')
            + (i % 3 ? "\\\"" : "") + ",[]{}\"" + (i % 4 ? "" : ",{\"k\":[[]]}");
    escapes += "]";
    const QByteArray parsing[] = {
        R"({"a":[1,2,{"b":[3,{}]}],"c":{"d":[[],[5,6]]},"e":"x"})",
        "[\n1,\n  2 ,\t{\"k\" : [ 3 , 4 ] }\r\n, \"end\"]",
        R"(["commas, [brackets] and {braces}", "\"quoted, \\", "\\\\", "\\\"", "é,😀", 1.5e+3])",
        R"([{"":""},{"":[""]},[[["x,"]]],"\u005d,\u007d"])",
        nested,
        escapes,
    };
    for (const QByteArray& document : parsing) {
        for (const bool pretty : {true, false}) {
            const auto whole = JsonFormatter::reformatUtf8(QByteArrayView(document), pretty);
            ASSERT_TRUE(std::holds_alternative<QByteArray>(whole)) << document.toStdString();
            for (qsizetype pieceBytes = 1; pieceBytes <= 9; ++pieceBytes) {
                const auto pieces = JsonFormatter::reformatUtf8InPieces(QByteArrayView(document), pretty, pieceBytes);
                ASSERT_TRUE(pieces) << pieceBytes << " " << document.left(80).toStdString();
                EXPECT_EQ(*pieces, std::get<QByteArray>(whole)) << pieceBytes << " " << document.left(80).toStdString();
            }
        }
    }
    const QByteArray failing[] = {
        "[1,2,",
        "[1,2]]",
        "[1,2}",
        R"({"a":1,})",
        R"({"a":1,"b"})",
        R"({"a" 1,"b":2})",
        "[\"a\nb\",1,2]",
        R"(["a,1,2])",
        R"(["a\",1,2])",
        "1,2",
        "[1,2] [3,4]",
        "[01,2]",
        "[1,2,tru,3]",
        QByteArray(513, '[') + "1,2" + QByteArray(513, ']'),
    };
    for (const QByteArray& document : failing) {
        ASSERT_TRUE(std::holds_alternative<JsonFormatter::Failure>(JsonFormatter::reformatUtf8(QByteArrayView(document), true)))
            << document.toStdString();
        for (qsizetype pieceBytes = 1; pieceBytes <= 9; ++pieceBytes)
            EXPECT_FALSE(JsonFormatter::reformatUtf8InPieces(QByteArrayView(document), true, pieceBytes))
                << pieceBytes << " " << document.left(80).toStdString();
    }
}

TEST(JsonFormatter, QuotesUtf16AsItQuotesThroughUtf8)
{
    const char16_t pool[] = {u'a', u' ', u'"', u'\\', u'/', 0x00, 0x01, 0x08, u'\t', u'\n', 0x0b, 0x0c, u'\r', 0x1f,
                             0x7f, 0x00e9, 0x2028, 0xfeff, 0xffff, 0xd83d, 0xde00, 0xdbff, 0xdfff, 0xfffd};
    std::mt19937 random(79);
    for (int round = 0; round < 5000; ++round) {
        QString text;
        for (int length = int(random() % 16); length > 0; --length)
            text += QChar(pool[random() % std::size(pool)]);
        QByteArray utf8;
        JsonFormatter::writeString(text, utf8);
        ASSERT_EQ(JsonFormatter::quotedString(text), QString::fromUtf8(utf8)) << utf8.toHex().toStdString();
    }
}

TEST(JsonValue, ComparesAsAReaderWould)
{
    EXPECT_EQ(JsonValue::string(QStringLiteral("e\u0301")), JsonValue::string(QStringLiteral("é")));
    EXPECT_NE(JsonValue::number(QStringLiteral("1.0")), JsonValue::number(QStringLiteral("1")));
    EXPECT_NE(JsonValue::string(QStringLiteral("1")), JsonValue::number(QStringLiteral("1")));
    EXPECT_EQ(parsed(QStringLiteral(R"({"caf\u00e9":[1]})")), parsed(QStringLiteral("{\"cafe\u0301\":[1]}")));
    EXPECT_NE(parsed(QStringLiteral(R"({"a":1,"b":2})")), parsed(QStringLiteral(R"({"b":2,"a":1})")));
    EXPECT_NE(parsed(QStringLiteral("[1,2]")), parsed(QStringLiteral("[1]")));
    EXPECT_EQ(JsonValue::null(), JsonValue());
    EXPECT_NE(JsonValue::boolean(true), JsonValue::boolean(false));
}
