#pragma once

#include "Shell/Favourites/PaletteActionSummary.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace Features::Palette {

// A second way to run a row, or one of its verbs.
struct ActionAlternate {
    QString title;
    QString symbol;
    std::function<void()> run = {};
};

// The typed argument a row asks for.
struct ActionArgumentPrompt {
    QString placeholder;
    QStringList help = {};
    // False: choosing the row runs it at once; the argument is reached by Tab.
    bool isRequired = false;
    // A problem sentence for text that cannot be used; nothing when it can.
    std::function<std::optional<QString>(const QString&)> check = {};
    std::function<void(const QString&)> run = {};
};

// What a row builder gives; every member after `run` has the value a row
// gets when the builder leaves it out.
struct ActionFields {
    QString id; // family.name: what the history, favourites and shortcuts refer to
    QString title;
    QString symbol;
    QString group;
    std::function<void()> run = {};
    std::optional<QString> subtitle = {};
    std::optional<QString> iconPath = {};
    QStringList keywords = {};
    // Why the row cannot run now; such a row is listed but does nothing.
    std::optional<QString> requirement = {};
    bool needsFrontmostApp = false;
    bool isSearchOnly = false;
    bool remembers = true;
    int scoreOffset = 0;
    bool keepsPaletteOpen = false;
    std::optional<ActionAlternate> alternate = {};
    std::optional<ActionArgumentPrompt> argumentPrompt = {};
    bool matchesScatteredLetters = true;
    QList<ActionAlternate> more = {};
    std::optional<QString> completion = {};
    std::optional<QString> largeText = {};
    std::optional<QUrl> previewURL = {};
    // Choosing the row puts this text into the query instead of running it.
    std::optional<QString> fillsQuery = {};
    QStringList supersedes = {};
    QImage thumbnail = {};
    // Lower-case words; unless one is typed the row stays low.
    QStringList demotedUnlessTyped = {};
};

// One entry of a row's search text, prepared when the row is made so that a
// keystroke only prepares the query.
struct ActionSearchText {
    QString text;   // lower-cased, NFC
    int characters; // user-perceived characters
    quint64 characterBits = 0; // Action::characterBits of the text
    // Of the ASCII letters and digits in `characterBits`: those that begin a
    // word, and those that are a word on their own.
    quint64 wordStartBits = 0;
    quint64 wholeWordBits = 0;
    // Where a word can begin (ActionMatcher::wordStarts), kept for long texts
    // only; empty for short ones, which are scanned whole.
    QList<qsizetype> wordStarts = {};
};

// One row of the command palette. The search texts are fixed when the row is
// made: changing the title or keywords of a copy leaves them as they were.
class Action : public ActionFields {
public:
    Action(ActionFields fields);

    // The title, then the subtitle, then each keyword; the title always first.
    const QList<ActionSearchText>& haystack() const { return m_haystack; }
    // Nothing when the group is empty.
    const std::optional<ActionSearchText>& groupHaystack() const { return m_groupHaystack; }
    // Every search text's character bits together.
    quint64 characterBits() const { return m_characterBits; }

    // What the favourites and the hub show of the row.
    Shell::PaletteActionSummary summary() const;

    // Rows are the same row for sections and selection when these agree;
    // callbacks, flags and pictures take no part.
    friend bool operator==(const Action& a, const Action& b)
    {
        return a.id == b.id && a.title == b.title && a.subtitle == b.subtitle && a.requirement == b.requirement;
    }

    // Lower-cased and in NFC, as row texts and query terms are compared.
    static QString searchForm(const QString& text);
    static int characterCount(const QString& text);
    // Which characters a text holds, roughly: one bit per ASCII letter and
    // digit, one for any other ASCII character, one for anything beyond. A
    // text can only hold another, even as scattered letters, when the
    // other's bits are all among its own.
    static quint64 characterBits(const QString& text);
    // The bit of a text that is one ASCII letter or digit, else 0.
    static quint64 letterBit(const QString& text);

private:
    QList<ActionSearchText> m_haystack;
    std::optional<ActionSearchText> m_groupHaystack;
    quint64 m_characterBits = 0;
};

} // namespace Features::Palette
