#include "Features/Snippets/AlfredImportPlan.h"

#include "Features/Snippets/AlfredCollection.h"
#include "Features/Snippets/AlfredPlaceholderConversion.h"
#include "Features/Snippets/SnippetMatcher.h"

#include <QSet>

#include <algorithm>
#include <set>

namespace Features::Snippets {

namespace {

// The accepted snippets with their triggers composed and sorted, so that a
// clash-free trigger (nearly every one) is cleared by a few look-ups instead
// of a walk over thousands of snippets; a possible clash is put to the
// matcher for its exact sentence.
class AlfredAcceptedTriggers {
public:
    explicit AlfredAcceptedTriggers(const QList<Snippet>& existing) : m_snippets(existing)
    {
        for (const Snippet& snippet : existing)
            remember(snippet.trigger);
    }

    void accept(const Snippet& snippet)
    {
        m_snippets.append(snippet);
        remember(snippet.trigger);
    }

    std::optional<QString> conflict(const Snippet& snippet) const
    {
        if (snippet.trigger.isEmpty() || !mayClash(snippet.trigger.normalized(QString::NormalizationForm_C)))
            return std::nullopt;
        return SnippetMatcher::prefixConflict(snippet, m_snippets);
    }

private:
    void remember(const QString& trigger)
    {
        if (!trigger.isEmpty())
            m_composed.insert(trigger.normalized(QString::NormalizationForm_C));
    }

    // Some accepted trigger begins with this one, or this one with it.
    bool mayClash(const QString& composed) const
    {
        const auto following = m_composed.lower_bound(composed);
        if (following != m_composed.end() && following->startsWith(composed))
            return true;
        for (qsizetype length = 1; length < composed.size(); ++length) {
            if (m_composed.count(composed.first(length)))
                return true;
        }
        return false;
    }

    QList<Snippet> m_snippets;
    std::set<QString> m_composed;
};

QSet<std::pair<QString, QString>> triggersAndExpansionsOf(const QList<Snippet>& snippets)
{
    QSet<std::pair<QString, QString>> pairs;
    pairs.reserve(snippets.size());
    for (const Snippet& snippet : snippets)
        pairs.insert({snippet.trigger, snippet.expansion});
    return pairs;
}

std::optional<QString> reasonToSwitchOff(const AlfredSnippetEntry& entry, const Snippet& snippet,
                                         const AlfredAcceptedTriggers& accepted)
{
    if (entry.keyword.isEmpty())
        return AlfredImportPlan::noKeyword;
    if (std::optional<QString> problem = snippet.problem())
        return problem;
    if (std::optional<QString> clash = accepted.conflict(snippet))
        return clash;
    if (!entry.autoExpands)
        return AlfredImportPlan::notAutomatic;
    return std::nullopt;
}

} // namespace

QList<AlfredImportItem> AlfredImportPlan::importing() const
{
    QList<AlfredImportItem> kept;
    std::copy_if(items.cbegin(), items.cend(), std::back_inserter(kept),
                 [](const AlfredImportItem& item) { return !item.isDuplicate; });
    return kept;
}

int AlfredImportPlan::enabledCount() const
{
    return int(std::count_if(items.cbegin(), items.cend(), [](const AlfredImportItem& item) {
        return !item.isDuplicate && item.snippet.isEnabled;
    }));
}

int AlfredImportPlan::switchedOffCount() const
{
    return int(std::count_if(items.cbegin(), items.cend(), [](const AlfredImportItem& item) {
        return !item.isDuplicate && !item.snippet.isEnabled;
    }));
}

int AlfredImportPlan::duplicateCount() const
{
    return int(std::count_if(items.cbegin(), items.cend(), [](const AlfredImportItem& item) { return item.isDuplicate; }));
}

int AlfredImportPlan::keptPlaceholderCount() const
{
    int count = 0;
    for (const AlfredImportItem& item : items)
        count += item.isDuplicate ? 0 : int(item.keptPlaceholders.size());
    return count;
}

int AlfredImportPlan::adjustedPlaceholderCount() const
{
    int count = 0;
    for (const AlfredImportItem& item : items)
        count += item.isDuplicate ? 0 : int(item.adjustedPlaceholders.size());
    return count;
}

AlfredImportPlan AlfredImportPlan::make(const AlfredCollection& collection, const QList<Snippet>& existing)
{
    AlfredImportPlan plan;
    plan.unreadable = collection.unreadable;
    plan.items.reserve(collection.entries.size());
    const QSet<std::pair<QString, QString>> existingPairs = triggersAndExpansionsOf(existing);
    AlfredAcceptedTriggers accepted(existing);
    for (const AlfredSnippetEntry& entry : collection.entries) {
        AlfredPlaceholderConversion converted = AlfredPlaceholderConversion::convert(entry.text);
        // The prefix and suffix are never a trigger on their own.
        const QString trigger = entry.keyword.isEmpty() ? QString() : collection.prefix + entry.keyword + collection.suffix;
        AlfredImportItem item{QUuid::createUuid(), entry.name, Snippet{QUuid::createUuid(), trigger, converted.text, true},
                              std::nullopt, false, {}, {}};
        if (existingPairs.contains({item.snippet.trigger, item.snippet.expansion})) {
            item.reason = alreadyHere;
            item.isDuplicate = true;
            plan.items.append(std::move(item));
            continue;
        }
        item.reason = reasonToSwitchOff(entry, item.snippet, accepted);
        item.snippet.isEnabled = !item.reason;
        if (item.snippet.isEnabled)
            accepted.accept(item.snippet);
        item.keptPlaceholders = std::move(converted.kept);
        item.adjustedPlaceholders = std::move(converted.adjusted);
        plan.items.append(std::move(item));
    }
    return plan;
}

} // namespace Features::Snippets
