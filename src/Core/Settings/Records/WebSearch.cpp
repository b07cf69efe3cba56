#include "Core/Settings/Records/WebSearch.h"

#include <QJsonValue>
#include <QSet>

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

} // namespace Core
