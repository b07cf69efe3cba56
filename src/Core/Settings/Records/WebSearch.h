#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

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
};

} // namespace Core
