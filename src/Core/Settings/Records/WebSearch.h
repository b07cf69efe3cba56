#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

namespace Core {

// A web search the palette offers: typing its keyword and words opens its
// address with the words in place of "{query}".
struct WebSearch {
    QString id;
    QString name;
    QString keyword;
    QString urlTemplate; // stored as "template"

    bool operator==(const WebSearch&) const = default;

    QJsonObject toJson() const;
    // Nothing unless all four members are texts.
    static std::optional<WebSearch> fromJson(const QJsonObject& object);

    // The ten built-in searches, in their fixed order.
    static const QList<WebSearch>& builtIn();
    // The person's searches in their order, then every built-in whose
    // keyword none of them uses (letter case ignored).
    static QList<WebSearch> merged(const QList<WebSearch>& custom);

    // The sentence that keeps this search from being saved; nothing when it
    // may be saved.
    std::optional<QString> problem() const;
    // The first search among `searches` whose keyword (letter case ignored)
    // is the text's first word before a space, with the rest as the query.
    static std::optional<std::pair<WebSearch, QString>> parse(const QString& text, const QList<WebSearch>& searches);
    // The address with the query percent-encoded in place of every "{query}";
    // nothing when that is no valid address.
    std::optional<QUrl> url(const QString& query) const;
    // The same with the query already through `encodedQuery`, for one query
    // put into many searches.
    std::optional<QUrl> urlOfEncoded(const QString& encodedQuery) const;
    // Trimmed of space separators and tabs at both ends (not line breaks).
    static QString trimmed(const QString& text);
    // Every character but letters, marks, digits and "-._~" as "%XX" per
    // UTF-8 byte; a space is "%20", never "+".
    static QString encodedQuery(const QString& query);
};

} // namespace Core
