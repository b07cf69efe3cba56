#include "Features/Snippets/Snippet.h"

#include "Features/Snippets/SnippetCharacters.h"

#include <QJsonValue>

#include <algorithm>

namespace Features::Snippets {

namespace {

// The Unicode White_Space characters are all in the Basic Multilingual Plane,
// so looking at code units finds every one.
bool triggerHoldsWhitespace(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar unit) { return unit.isSpace(); });
}

// Hyphenated form only: no braces, no URN prefix.
std::optional<QUuid> snippetUuidFromText(const QString& text)
{
    static const QString nil = QUuid().toString(QUuid::WithoutBraces);
    if (text.size() != nil.size())
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != nil)
        return std::nullopt;
    return id;
}

} // namespace

Snippet Snippet::blank()
{
    return Snippet{QUuid::createUuid(), {}, {}, false};
}

std::optional<QString> Snippet::problem() const
{
    if (trigger.isEmpty())
        return QStringLiteral("Needs a trigger");
    const qsizetype characters = SnippetCharacters::count(trigger);
    if (characters < minimumTriggerLength)
        return QStringLiteral("Triggers are at least %1 characters").arg(minimumTriggerLength);
    if (characters > maximumTriggerLength)
        return QStringLiteral("Triggers are at most %1 characters").arg(maximumTriggerLength);
    if (triggerHoldsWhitespace(trigger))
        return QStringLiteral("Triggers cannot contain spaces");
    if (characters != trigger.size())
        return QStringLiteral("Triggers use plain characters, not emoji or composed accents");
    if (expansion.isEmpty())
        return QStringLiteral("Needs something to expand to");
    return std::nullopt;
}

bool Snippet::isCandidate() const
{
    return isEnabled && !problem();
}

QJsonObject Snippet::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("trigger"), trigger},
        {QStringLiteral("expansion"), expansion},
        {QStringLiteral("isEnabled"), isEnabled},
    };
}

std::optional<Snippet> Snippet::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QLatin1String("id"));
    const QJsonValue trigger = object.value(QLatin1String("trigger"));
    const QJsonValue expansion = object.value(QLatin1String("expansion"));
    const QJsonValue isEnabled = object.value(QLatin1String("isEnabled"));
    if (!id.isString() || !trigger.isString() || !expansion.isString() || !isEnabled.isBool())
        return std::nullopt;
    const std::optional<QUuid> uuid = snippetUuidFromText(id.toString());
    if (!uuid)
        return std::nullopt;
    return Snippet{*uuid, trigger.toString(), expansion.toString(), isEnabled.toBool()};
}

} // namespace Features::Snippets
