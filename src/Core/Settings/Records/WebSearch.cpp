#include "Core/Settings/Records/WebSearch.h"

#include "Base/Text/WebLink.h"

#include <QJsonValue>
#include <QSet>
#include <QStringView>

namespace Core {

namespace {

const QString webSearchIdKey = QStringLiteral("id");
const QString nameKey = QStringLiteral("name");
const QString keywordKey = QStringLiteral("keyword");
const QString templateKey = QStringLiteral("template");

WebSearch search(const char* id, const char* name, const char* keyword, const char* urlTemplate)
{
    return WebSearch{QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(keyword),
                     QString::fromUtf8(urlTemplate)};
}

const QString queryPlaceholder = QStringLiteral("{query}");

// Space separators and the tab; not line breaks.
bool isWebSearchBlank(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QStringView webSearchTrimmed(QStringView text)
{
    while (!text.isEmpty() && isWebSearchBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isWebSearchBlank(text.back()))
        text.chop(1);
    return text;
}

bool staysUnencodedInQuery(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase: case QChar::Letter_Lowercase: case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier: case QChar::Letter_Other:
    case QChar::Mark_NonSpacing: case QChar::Mark_SpacingCombining: case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit: case QChar::Number_Letter: case QChar::Number_Other:
        return true;
    default:
        return c == U'-' || c == U'.' || c == U'_' || c == U'~';
    }
}

std::optional<QUrl> strictWebSearchUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.isEmpty() ? std::optional(url) : std::nullopt;
}

} // namespace

QJsonObject WebSearch::toJson() const
{
    return QJsonObject{{webSearchIdKey, id}, {nameKey, name}, {keywordKey, keyword}, {templateKey, urlTemplate}};
}

std::optional<WebSearch> WebSearch::fromJson(const QJsonObject& object)
{
    const QJsonValue id = object.value(webSearchIdKey), name = object.value(nameKey), keyword = object.value(keywordKey),
                     urlTemplate = object.value(templateKey);
    if (!id.isString() || !name.isString() || !keyword.isString() || !urlTemplate.isString())
        return std::nullopt;
    return WebSearch{id.toString(), name.toString(), keyword.toString(), urlTemplate.toString()};
}

const QList<WebSearch>& WebSearch::builtIn()
{
    static const QList<WebSearch> searches{
        search("google", "Google", "g", "https://www.google.com/search?q={query}"),
        search("duckduckgo", "DuckDuckGo", "ddg", "https://duckduckgo.com/?q={query}"),
        search("bing", "Bing", "bing", "https://www.bing.com/search?q={query}"),
        search("youtube", "YouTube", "yt", "https://www.youtube.com/results?search_query={query}"),
        search("wikipedia", "Wikipedia", "wiki", "https://en.wikipedia.org/wiki/Special:Search?search={query}"),
        search("maps", "Apple Maps", "maps", "https://maps.apple.com/?q={query}"),
        search("github", "GitHub", "gh", "https://github.com/search?q={query}"),
        search("stackoverflow", "Stack Overflow", "so", "https://stackoverflow.com/search?q={query}"),
        search("npm", "npm", "npm", "https://www.npmjs.com/search?q={query}"),
        search("mdn", "MDN", "mdn", "https://developer.mozilla.org/en-US/search?q={query}"),
    };
    return searches;
}

QList<WebSearch> WebSearch::merged(const QList<WebSearch>& custom)
{
    QSet<QString> taken;
    for (const WebSearch& search : custom)
        taken.insert(search.keyword.toLower());
    QList<WebSearch> result = custom;
    for (const WebSearch& search : builtIn()) {
        if (!taken.contains(search.keyword.toLower()))
            result.append(search);
    }
    return result;
}

std::optional<QString> WebSearch::problem() const
{
    if (webSearchTrimmed(name).isEmpty())
        return QStringLiteral("Give it a name.");
    const QStringView trimmedKeyword = webSearchTrimmed(keyword);
    if (trimmedKeyword.isEmpty() || trimmedKeyword.contains(QLatin1Char(' ')))
        return QStringLiteral("The keyword is one word, such as \"jira\".");
    if (!urlTemplate.contains(queryPlaceholder))
        return QStringLiteral("The URL needs {query} where the words go.");
    QString sample = urlTemplate;
    sample.replace(queryPlaceholder, QStringLiteral("x"));
    const auto url = strictWebSearchUrl(sample);
    if (!url || !Base::WebLink::isWeb(*url))
        return QStringLiteral("The URL needs to be an http or https address.");
    return std::nullopt;
}

std::optional<std::pair<WebSearch, QString>> WebSearch::parse(const QString& text, const QList<WebSearch>& searches)
{
    const QStringView trimmed = webSearchTrimmed(text);
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    if (space < 0)
        return std::nullopt;
    const QString typedKeyword = trimmed.left(space).toString().toLower();
    const QStringView query = webSearchTrimmed(trimmed.mid(space + 1));
    if (query.isEmpty())
        return std::nullopt;
    for (const WebSearch& search : searches) {
        if (search.keyword.toLower() == typedKeyword)
            return std::pair(search, query.toString());
    }
    return std::nullopt;
}

QString WebSearch::trimmed(const QString& text)
{
    return webSearchTrimmed(text).toString();
}

QString WebSearch::encodedQuery(const QString& query)
{
    static constexpr char16_t hexDigits[] = u"0123456789ABCDEF";
    // At most three escaped bytes for each unit.
    QString encoded(query.size() * 9, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(encoded.data());
    const auto escape = [&out](unsigned byte) {
        *out++ = u'%';
        *out++ = hexDigits[byte >> 4];
        *out++ = hexDigits[byte & 15];
    };
    const char16_t* units = reinterpret_cast<const char16_t*>(query.constData());
    const qsizetype size = query.size();
    for (qsizetype index = 0; index < size;) {
        char32_t c = units[index];
        qsizetype width = 1;
        if (QChar::isSurrogate(c)) {
            // A lone surrogate stands for U+FFFD, as when read as UCS-4.
            if (QChar::isHighSurrogate(c) && index + 1 < size && QChar::isLowSurrogate(units[index + 1])) {
                c = QChar::surrogateToUcs4(char16_t(c), units[index + 1]);
                width = 2;
            } else {
                c = 0xFFFD;
            }
        }
        if (staysUnencodedInQuery(c)) {
            for (qsizetype unit = 0; unit < width; ++unit)
                *out++ = units[index + unit];
        } else if (c < 0x80) {
            escape(unsigned(c));
        } else if (c < 0x800) {
            escape(0xC0 | (c >> 6));
            escape(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            escape(0xE0 | (c >> 12));
            escape(0x80 | ((c >> 6) & 0x3F));
            escape(0x80 | (c & 0x3F));
        } else {
            escape(0xF0 | (c >> 18));
            escape(0x80 | ((c >> 12) & 0x3F));
            escape(0x80 | ((c >> 6) & 0x3F));
            escape(0x80 | (c & 0x3F));
        }
        index += width;
    }
    encoded.truncate(out - reinterpret_cast<const char16_t*>(encoded.constData()));
    return encoded;
}

std::optional<QUrl> WebSearch::url(const QString& query) const
{
    return urlOfEncoded(encodedQuery(query));
}

std::optional<QUrl> WebSearch::urlOfEncoded(const QString& encodedQuery) const
{
    // There is no fallback to the raw text: typed words never reach the
    // template unencoded, so they cannot add a path, a parameter or a
    // fragment to the address.
    QString address = urlTemplate;
    address.replace(queryPlaceholder, encodedQuery);
    return strictWebSearchUrl(address);
}

} // namespace Core
