#pragma once

#include <QString>
#include <QStringView>

namespace Features::Snippets {

// Snippet texts counted as the person sees them: one character is one
// extended grapheme cluster, however many code units it takes.
class SnippetCharacters {
public:
    static qsizetype count(QStringView text);
    // Whether a character starts (or the text ends) at `position`, a UTF-16
    // offset into `text`.
    static bool isBoundary(QStringView text, qsizetype position);
    // The last `characters` characters of the text; the whole text when it
    // has no more.
    static QString lastCharacters(const QString& text, qsizetype characters);
    // Whether `text` begins with `prefix` character by character, with
    // canonically equivalent spellings equal (a precomposed é and e with a
    // combining accent).
    static bool beginsWithEquivalent(const QString& text, const QString& prefix);
    static bool isEquivalent(const QString& first, const QString& second);
};

} // namespace Features::Snippets
