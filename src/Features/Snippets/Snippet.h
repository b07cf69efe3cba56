#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Snippets {

// One text-expansion rule: typing `trigger` anywhere replaces it with
// `expansion`, a template that may hold placeholders. A disabled snippet
// stays listed and validated but never fires.
struct Snippet {
    QUuid id;
    QString trigger;
    QString expansion;
    bool isEnabled = false;

    bool operator==(const Snippet&) const = default;

    // A new id, an empty trigger and expansion, switched off.
    static Snippet blank();

    static constexpr qsizetype minimumTriggerLength = 2;
    static constexpr qsizetype maximumTriggerLength = 32;

    // The first problem of this snippet on its own, as the editor shows it,
    // or nothing when it is valid.
    std::optional<QString> problem() const;
    // Switched on, with a valid trigger and something to expand to: the
    // snippets that take part in the clash check of the live set.
    bool isCandidate() const;

    // snippets.json's object: "id" (upper-case hyphenated), "trigger",
    // "expansion", "isEnabled".
    QJsonObject toJson() const;
    // Nothing when a key is missing or holds another type, or the id is not
    // a hyphenated UUID (either case).
    static std::optional<Snippet> fromJson(const QJsonValue& value);
};

} // namespace Features::Snippets
