#pragma once

#include "Features/Snippets/Snippet.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace Features::Snippets {

// Decides, one typed character at a time, whether the person has just
// finished typing a trigger. Knows nothing of events or timing: its owner
// feeds it each printable character and empties the buffer whenever the
// typing is interrupted.
class SnippetMatcher {
public:
    SnippetMatcher() = default;
    // Keeps only the candidates, in order.
    explicit SnippetMatcher(const QList<Snippet>& snippets);

    const QList<Snippet>& snippets() const { return m_snippets; }
    // The most recent characters, oldest first; never more than capacity().
    const QString& buffer() const { return m_buffer; }
    qsizetype capacity() const { return m_capacity; }

    // A new list, filtered as at construction; a half-typed trigger is dropped.
    void update(const QList<Snippet>& snippets);
    void emptyBuffer() { m_buffer.clear(); }

    // Records one typed character; gives the snippet whose trigger it
    // completed (the longest, the earliest among equals), which also empties
    // the buffer.
    std::optional<Snippet> append(QStringView character);

    // The longest trigger in characters, or 1 when there is none of 2 or more.
    static qsizetype capacity(const QList<Snippet>& snippets);

    // The first clash between the snippet's trigger and another trigger of
    // the list, as the sentence shown beside it; the snippet itself (same id)
    // and empty triggers are passed over, and isEnabled plays no part.
    // Case-sensitive; canonically equivalent spellings count as equal.
    static std::optional<QString> prefixConflict(const Snippet& snippet, const QList<Snippet>& among);

private:
    bool endsWithTrigger(const QString& trigger) const;

    QList<Snippet> m_snippets;
    QString m_buffer;
    qsizetype m_capacity = 1;
};

} // namespace Features::Snippets
