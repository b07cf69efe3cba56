#pragma once

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Automation {

// The word of a keyword rule: which words are allowed, which the palette
// keeps for itself, and the text typed after it.
class AutomationKeyword {
public:
    static constexpr int shortest = 2;
    static constexpr int longest = 20;

    // The palette's own words, which no keyword may be.
    static const QSet<QString>& alwaysReserved();
    // Further reserved words, given by the palette once automation starts.
    static std::function<QSet<QString>()>& reservedProvider();

    static bool isWellFormed(const QString& word);
    // Why the word cannot be a keyword, or nothing. A given set of reserved
    // words replaces both the built-in ones and the provider's.
    static std::optional<QString> problem(const QString& word, const std::optional<QSet<QString>>& reserved = std::nullopt);
    // The text after the keyword in a typed query ("" for the keyword alone),
    // or nothing when the query does not start with it.
    static std::optional<QString> textAfter(const QString& keyword, const QString& query);
};

} // namespace Features::Automation
