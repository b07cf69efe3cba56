#include "Features/Snippets/SnippetMatcher.h"

#include "Features/Snippets/SnippetCharacters.h"

#include <algorithm>

namespace Features::Snippets {

SnippetMatcher::SnippetMatcher(const QList<Snippet>& snippets)
{
    update(snippets);
}

void SnippetMatcher::update(const QList<Snippet>& snippets)
{
    m_snippets.clear();
    std::copy_if(snippets.cbegin(), snippets.cend(), std::back_inserter(m_snippets),
                 [](const Snippet& snippet) { return snippet.isCandidate(); });
    m_capacity = capacity(m_snippets);
    m_buffer.clear();
}

std::optional<Snippet> SnippetMatcher::append(QStringView character)
{
    m_buffer.append(character);
    // Triggers are one code unit per character, so the unit count bounds the
    // character count and the grapheme walk is needed only past capacity.
    if (m_buffer.size() > m_capacity)
        m_buffer = SnippetCharacters::lastCharacters(m_buffer, m_capacity);

    const Snippet* chosen = nullptr;
    for (const Snippet& snippet : m_snippets) {
        if (!endsWithTrigger(snippet.trigger))
            continue;
        if (!chosen || snippet.trigger.size() > chosen->trigger.size())
            chosen = &snippet;
    }
    if (!chosen)
        return std::nullopt;
    m_buffer.clear();
    return *chosen;
}

bool SnippetMatcher::endsWithTrigger(const QString& trigger) const
{
    // Compared character by character: the buffer's characters must split
    // where the trigger's do, so a typed combining mark never half-matches.
    return m_buffer.endsWith(trigger) && SnippetCharacters::isBoundary(m_buffer, m_buffer.size() - trigger.size());
}

qsizetype SnippetMatcher::capacity(const QList<Snippet>& snippets)
{
    qsizetype longest = 0;
    for (const Snippet& snippet : snippets)
        longest = std::max(longest, SnippetCharacters::count(snippet.trigger));
    return longest < Snippet::minimumTriggerLength ? 1 : longest;
}

std::optional<QString> SnippetMatcher::prefixConflict(const Snippet& snippet, const QList<Snippet>& among)
{
    if (snippet.trigger.isEmpty())
        return std::nullopt;
    for (const Snippet& other : among) {
        if (other.id == snippet.id || other.trigger.isEmpty())
            continue;
        if (SnippetCharacters::isEquivalent(other.trigger, snippet.trigger))
            return QStringLiteral("Another snippet already uses ") + other.trigger;
        if (SnippetCharacters::beginsWithEquivalent(other.trigger, snippet.trigger))
            return other.trigger + QStringLiteral(" starts with this, so this would always fire first");
        if (SnippetCharacters::beginsWithEquivalent(snippet.trigger, other.trigger))
            return QStringLiteral("This starts with ") + other.trigger + QStringLiteral(", which would always fire first");
    }
    return std::nullopt;
}

} // namespace Features::Snippets
