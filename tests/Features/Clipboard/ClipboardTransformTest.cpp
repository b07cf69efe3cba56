#include "Features/Clipboard/ClipboardTransform.h"

#include "Base/Text/CanonicalText.h"
#include "Base/Text/JsonFormatter.h"

#include <QStringDecoder>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <random>

using Features::Clipboard::ClipboardTransform;
using Kind = ClipboardTransform::Kind;
using Outcome = ClipboardTransform::Outcome;

namespace Features::Clipboard {

void PrintTo(const ClipboardTransform::Outcome& outcome, std::ostream* out)
{
    const char* const kinds[] = {"changed", "unchanged", "invalid"};
    *out << kinds[int(outcome.kind)] << " \"" << outcome.text.toStdString() << '"';
}

} // namespace Features::Clipboard

namespace {

Outcome changed(const QString& text)
{
    return {Outcome::Kind::changed, text};
}

const Outcome unchanged{Outcome::Kind::unchanged, QString()};
const Outcome invalid{Outcome::Kind::invalid, QString()};

struct TransformCase {
    Kind transform;
    QString text;
    Outcome outcome;
};

} // namespace

TEST(ClipboardTransform, GivesEachTransformsOutcome)
{
    const TransformCase cases[] = {
        {Kind::formatJSON, QStringLiteral(R"({"b":[1,2],"a":1.50})"),
            changed(QStringLiteral("{\n  \"b\": [\n    1,\n    2\n  ],\n  \"a\": 1.50\n}"))},
        {Kind::formatJSON, QStringLiteral("{\n  \"a\": [\n    1\n  ]\n}"), unchanged},
        {Kind::formatJSON, QStringLiteral(R"({"a":1,})"), invalid},
        {Kind::minifyJSON, QStringLiteral("{ \"z\" : 1e5, \"a\" : [ -0 ] }"), changed(QStringLiteral(R"({"z":1e5,"a":[-0]})"))},
        {Kind::minifyJSON, QStringLiteral("[1]"), unchanged},
        {Kind::minifyJSON, QStringLiteral("not json"), invalid},
        {Kind::jsonString, QStringLiteral("say \"hi\"\nto a/b"), changed(QStringLiteral(R"("say \"hi\"\nto a/b")"))},
        {Kind::removeWhitespace, QStringLiteral(" a\tb\nc\u00A0d\u2028e\u3000f "), changed(QStringLiteral("abcdef"))},
        {Kind::removeWhitespace, QStringLiteral("abc"), unchanged},
        {Kind::lowercase, QStringLiteral("ÉCOLE Straße"), changed(QStringLiteral("école straße"))},
        {Kind::lowercase, QStringLiteral("already lower"), unchanged},
        {Kind::uppercase, QStringLiteral("straße"), changed(QStringLiteral("STRASSE"))},
        {Kind::urlEncode, QStringLiteral("café au lait/1+1 ~ok_-."), changed(QStringLiteral("café%20au%20lait%2F1%2B1%20~ok_-."))},
        {Kind::urlEncode, QStringLiteral("€ 😀 §"), changed(QStringLiteral("%E2%82%AC%20%F0%9F%98%80%20%C2%A7"))},
        {Kind::urlEncode, QStringLiteral("Ünïcode123"), unchanged},
        {Kind::urlDecode, QStringLiteral("%E2%82%AC%20and+plus"), changed(QStringLiteral("€ and+plus"))},
        {Kind::urlDecode, QStringLiteral("100%zz"), invalid},
        {Kind::urlDecode, QStringLiteral("cut %E2%82"), invalid},
        {Kind::urlDecode, QStringLiteral("trailing %4"), invalid},
        {Kind::urlDecode, QStringLiteral("plain text"), unchanged},
        {Kind::urlDecode, QStringLiteral("a%20b%2Fc and d"), changed(QStringLiteral("a b/c and d"))},
        // Read back as UTF-8, a text loses its byte order mark and its lone surrogates.
        {Kind::urlDecode, QStringLiteral("\uFEFFplain"), changed(QStringLiteral("plain"))},
        {Kind::urlDecode, QStringLiteral("a") + QChar(0xD800), changed(QStringLiteral("a?"))},
        {Kind::urlDecode, QStringLiteral("\U00010400 plain"), unchanged},
        {Kind::base64Encode, QStringLiteral("héllo"), changed(QStringLiteral("aMOpbGxv"))},
        {Kind::base64Encode, QString(), unchanged},
        {Kind::base64Decode, QStringLiteral("  aMOpbGxv\n"), changed(QStringLiteral("héllo"))},
        {Kind::base64Decode, QStringLiteral("eyJhbGciOiJub25lIn0"), changed(QStringLiteral(R"({"alg":"none"})"))},
        {Kind::base64Decode, QStringLiteral("PDw_Pz4-"), changed(QStringLiteral("<<?\?>>"))},
        {Kind::base64Decode, QStringLiteral("QU=JD"), invalid},
        {Kind::base64Decode, QStringLiteral("//79"), invalid},
        {Kind::base64Decode, QStringLiteral("!!!"), invalid},
        {Kind::escapeHTML, QStringLiteral("<a href=\"x\">Tom & Jerry's &amp;</a>"),
            changed(QStringLiteral("&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s &amp;amp;&lt;/a&gt;"))},
        {Kind::escapeHTML, QStringLiteral("plain"), unchanged},
        {Kind::camelCase, QStringLiteral("user account ID"), changed(QStringLiteral("userAccountId"))},
        {Kind::camelCase, QStringLiteral("?!-- ..."), invalid},
        {Kind::camelCase, QStringLiteral("alreadyCamel"), unchanged},
        {Kind::snakeCase, QStringLiteral("HTTP Server Port"), changed(QStringLiteral("http_server_port"))},
        {Kind::constantCase, QStringLiteral("max retries"), changed(QStringLiteral("MAX_RETRIES"))},
        {Kind::slug, QStringLiteral("Crème Brûlée!"), changed(QStringLiteral("creme-brulee"))},
    };
    for (const TransformCase& c : cases) {
        EXPECT_EQ(ClipboardTransform(c.transform).outcome(c.text), c.outcome)
            << ClipboardTransform(c.transform).rawValue().toStdString() << " of " << c.text.toStdString();
    }
}

TEST(ClipboardTransform, ApplyGivesOnlyAChangedText)
{
    EXPECT_EQ(ClipboardTransform(Kind::uppercase).apply(QStringLiteral("abc")), QStringLiteral("ABC"));
    EXPECT_FALSE(ClipboardTransform(Kind::uppercase).apply(QStringLiteral("ABC")));
    EXPECT_FALSE(ClipboardTransform(Kind::formatJSON).apply(QStringLiteral("{")));
    // Equal results that are still given.
    EXPECT_EQ(ClipboardTransform(Kind::base64Decode).apply(QStringLiteral("QUJD")), QStringLiteral("ABC"));
    EXPECT_EQ(ClipboardTransform(Kind::jsonString).apply(QString()), QStringLiteral("\"\""));
    // Canonically equivalent spellings count as no change.
    EXPECT_FALSE(ClipboardTransform(Kind::lowercase).apply(QStringLiteral("cafe\u0301")));
}

TEST(ClipboardTransform, NamesWhereJsonReadingStopped)
{
    EXPECT_EQ(ClipboardTransform(Kind::formatJSON).failureDetail(QStringLiteral("{\n  \"a\": 1,\n}")),
        QStringLiteral("Expected a key in quotes at line 3, column 1"));
    EXPECT_EQ(ClipboardTransform(Kind::minifyJSON).failureDetail(QStringLiteral("[1,]")),
        QStringLiteral("Unexpected character \"]\" at line 1, column 4"));
    EXPECT_FALSE(ClipboardTransform(Kind::formatJSON).failureDetail(QStringLiteral("[1]")));
    EXPECT_FALSE(ClipboardTransform(Kind::urlDecode).failureDetail(QStringLiteral("%zz")));
}

TEST(ClipboardTransform, ListsSeventeenTransformsInFourGroups)
{
    const QList<ClipboardTransform>& all = ClipboardTransform::allCases();
    ASSERT_EQ(all.size(), 17);
    QList<ClipboardTransform> grouped;
    QStringList groupTitles;
    for (const auto& [title, transforms] : ClipboardTransform::groups()) {
        groupTitles.append(title);
        grouped.append(transforms);
    }
    EXPECT_EQ(groupTitles, (QStringList{"JSON", "Encoding", "Text", "Code"}));
    EXPECT_EQ(grouped.size(), all.size());
    for (const ClipboardTransform& transform : all) {
        EXPECT_TRUE(grouped.contains(transform));
        EXPECT_EQ(ClipboardTransform::fromRawValue(transform.rawValue()), transform);
        EXPECT_EQ(transform.id(), transform.rawValue());
        EXPECT_FALSE(transform.title().isEmpty());
    }
    EXPECT_EQ(all.front().title(), QStringLiteral("Format JSON"));
    EXPECT_EQ(ClipboardTransform(Kind::slug).title(), QStringLiteral("URL slug"));
    EXPECT_FALSE(ClipboardTransform::fromRawValue(QStringLiteral("FormatJSON")));

    const QList<ClipboardTransform> code = ClipboardTransform::groups().back().second;
    const Base::CodeCase::Style styles[] = {Base::CodeCase::Style::camel, Base::CodeCase::Style::pascal,
        Base::CodeCase::Style::snake, Base::CodeCase::Style::kebab, Base::CodeCase::Style::constant,
        Base::CodeCase::Style::slug};
    for (qsizetype i = 0; i < code.size(); ++i)
        EXPECT_EQ(code[i].codeCase(), Base::CodeCase(styles[i]));
    EXPECT_FALSE(ClipboardTransform(Kind::lowercase).codeCase());
}

namespace {

// The rewrites written out the plain way, each over the whole text at once.
std::optional<QString> plainRewrite(Kind kind, const QString& text)
{
    switch (kind) {
    case Kind::lowercase:
        return text.toLower();
    case Kind::uppercase:
        return text.toUpper();
    case Kind::removeWhitespace: {
        QString kept;
        for (const QChar character : text) {
            if (!character.isSpace())
                kept += character;
        }
        return kept;
    }
    case Kind::escapeHTML:
        return QString(text)
            .replace(u'&', QStringLiteral("&amp;"))
            .replace(u'<', QStringLiteral("&lt;"))
            .replace(u'>', QStringLiteral("&gt;"))
            .replace(u'"', QStringLiteral("&quot;"))
            .replace(u'\'', QStringLiteral("&#39;"));
    case Kind::base64Encode:
        return QString::fromLatin1(text.toUtf8().toBase64());
    case Kind::base64Decode: {
        // The alphabet's characters, base64url's read as Base64's, nothing after padding.
        QByteArray characters;
        bool padded = false;
        for (const QChar character : text.trimmed()) {
            const char16_t unit = character == u'-' ? u'+' : character == u'_' ? u'/' : character.unicode();
            if (unit == u'=') {
                padded = true;
            } else if (unit < 0x80 && (std::isalnum(int(unit)) || unit == u'+' || unit == u'/')) {
                if (padded)
                    return std::nullopt;
                characters += char(unit);
            }
        }
        if (characters.size() % 4 == 1)
            return std::nullopt;
        while (characters.size() % 4 != 0)
            characters += '=';
        const auto bytes = QByteArray::fromBase64Encoding(characters, QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes || bytes.decoded.isEmpty())
            return std::nullopt;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(bytes.decoded);
        return utf8.hasError() ? std::nullopt : std::optional(decoded);
    }
    case Kind::jsonString: {
        QByteArray quoted;
        Base::JsonFormatter::writeString(text, quoted);
        return QString::fromUtf8(quoted);
    }
    case Kind::formatJSON:
    case Kind::minifyJSON: {
        const auto printed = Base::JsonFormatter::reformatUtf8(text.toUtf8(), kind == Kind::formatJSON);
        if (const auto* bytes = std::get_if<QByteArray>(&printed))
            return QString::fromUtf8(*bytes);
        return std::nullopt;
    }
    case Kind::urlEncode: {
        // Each character on its own: letters, marks and digits kept, ASCII's
        // unreserved ones too, the rest percent-encoded as its UTF-8.
        const QList<uint> scalars = text.toUcs4();
        if (QString::fromUcs4(reinterpret_cast<const char32_t*>(scalars.constData()), scalars.size()) != text)
            return std::nullopt; // a lone surrogate has no UTF-8
        QString encoded;
        for (const uint scalar : scalars) {
            const char32_t point = scalar;
            const QString character = QString::fromUcs4(&point, 1);
            if (scalar < 0x80) {
                encoded += QString::fromLatin1(QUrl::toPercentEncoding(character));
                continue;
            }
            switch (QChar::category(scalar)) {
            case QChar::Letter_Uppercase: case QChar::Letter_Lowercase: case QChar::Letter_Titlecase:
            case QChar::Letter_Modifier: case QChar::Letter_Other: case QChar::Mark_NonSpacing:
            case QChar::Mark_SpacingCombining: case QChar::Mark_Enclosing: case QChar::Number_DecimalDigit:
            case QChar::Number_Letter: case QChar::Number_Other:
                encoded += character;
                break;
            default:
                encoded += QString::fromLatin1(character.toUtf8().toPercentEncoding());
            }
        }
        return encoded;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// Long texts are rewritten unit by unit into one buffer; the results must be
// those of the plain rewrites, for ASCII and for text beyond it.
TEST(ClipboardTransform, RewritesAsThePlainWayDoes)
{
    static const char ascii[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \t\n\r\v\f'\"&<>%+/-_.~";
    const QStringList others{QStringLiteral("é"), QStringLiteral("ß"), QStringLiteral("İ"), QStringLiteral("\u00a0"),
                             QStringLiteral("\u2028"), QStringLiteral("\u3000"), QStringLiteral("日本"),
                             QStringLiteral("😀"), QStringLiteral("e\u0301"), QStringLiteral("\U00010400"),
                             QStringLiteral("\u00ef"), QStringLiteral("\u00d7"), QStringLiteral("\u0149"),
                             QStringLiteral("\u07ff"), QStringLiteral("\u0800"), QStringLiteral("\u00b2"),
                             QStringLiteral("\u0390"), QString(QChar(0xD800)), QString(QChar(0xDC00)),
                             QStringLiteral("\u0085"), QStringLiteral("\u1680"), QStringLiteral("\u00ad")};
    std::mt19937 random(79);
    for (int round = 0; round < 1500; ++round) {
        QString text;
        const int length = round % 20 == 0 ? 2000 + int(random() % 3000) : int(random() % 60);
        for (int index = 0; index < length; ++index) {
            if (round % 2 == 0 || random() % 4 != 0)
                text += QLatin1Char(ascii[random() % (sizeof(ascii) - 1)]);
            else
                text += others[qsizetype(random() % others.size())];
        }
        // Now and then Base64, whole or with a stray character.
        if (round % 5 == 1) {
            text = QString::fromLatin1(text.toUtf8().toBase64());
            if (round % 3 == 0 && !text.isEmpty())
                text.insert(qsizetype(random() % text.size()), QLatin1Char(ascii[random() % (sizeof(ascii) - 1)]));
        }
        // Now and then a text that may read as JSON.
        if (round % 7 == 0)
            text.prepend(QString::fromLatin1(" \n[{\"-1tfn").mid(qsizetype(random() % 10), 2));
        for (const Kind kind : {Kind::lowercase, Kind::uppercase, Kind::removeWhitespace, Kind::escapeHTML,
                                Kind::urlEncode, Kind::base64Encode, Kind::jsonString, Kind::formatJSON,
                                Kind::minifyJSON, Kind::base64Decode}) {
            const std::optional<QString> plain = plainRewrite(kind, text);
            const bool refusable = kind == Kind::formatJSON || kind == Kind::minifyJSON || kind == Kind::base64Decode;
            if (!plain && !refusable)
                continue;
            const bool givenWhenEqual = kind == Kind::jsonString || kind == Kind::base64Decode;
            const Outcome expected = !plain ? Outcome{Outcome::Kind::invalid, QString()}
                : !givenWhenEqual && Base::CanonicalText::equal(*plain, text) ? unchanged
                                                                               : changed(*plain);
            ASSERT_EQ(ClipboardTransform(kind).outcome(text), expected)
                << ClipboardTransform(kind).rawValue().toStdString() << " of " << text.toStdString();
        }
    }
}

// White space is judged unit by unit without Qt below the combining marks:
// every unit, between letters, goes as Qt's test of it says.
TEST(ClipboardTransform, RemovesEveryUnitQtCallsWhiteSpace)
{
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const QString text = QStringLiteral("ab") + QChar(char16_t(unit)) + QStringLiteral("cdefghijk");
        const Outcome expected = QChar::isSpace(unit) ? changed(QStringLiteral("abcdefghijk")) : unchanged;
        ASSERT_EQ(ClipboardTransform(Kind::removeWhitespace).outcome(text), expected) << unsigned(unit);
    }
}
