#pragma once

#include "Shell/Favourites/PaletteActionSummary.h"

#include <QImage>
#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace Shell {

// A second way to run a row, or one of its verbs.
struct ActionAlternate {
    QString title;
    QString symbol;
    std::function<void()> run = {};
    // Further words a row made of the verb is found by (a selected file's rows).
    QStringList keywords = {};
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
    // Where the requirement can be met from here: what Return does instead,
    // such as opening the settings that give a switch its shortcut. Such a
    // row ranks as one that runs.
    std::function<void()> meetRequirement = {};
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
    // False: typing the group's name alone does not find the row.
    bool searchesGroup = true;
    // The subtitle is advice to be read whole: it wraps rather than being cut.
    bool subtitleWraps = false;
    // Where the row's owner ranks the same things elsewhere by a rule of its
    // own, the rule ranks the row: the typed words (lower-cased) to a score
    // on the palette's scale, or nothing when they do not find it. The
    // search texts then only say what the row is.
    std::function<std::optional<int>(const QStringList& words)> ranking = {};
};

// One entry of a row's search text, prepared when the row is made so that a
// keystroke only prepares the query.
struct ActionSearchText {
    QString text;   // lower-cased, NFC
    int characters; // user-perceived characters
    quint64 characterBits = 0; // Action::characterBits of the text
    // The text's first code unit (0 when empty), and whether the text is the
    // row's title, which counts double: enough to answer a one-letter term
    // without reading the text.
    QChar first = {};
    bool isTitle = false;
    // Of the ASCII letters and digits in `characterBits`: those that begin a
    // word, and those that are a word on their own.
    quint64 wordStartBits = 0;
    quint64 wholeWordBits = 0;
    // Where a word can begin (WordBoundary::starts), kept for long texts
    // only; empty for short ones, which are scanned whole.
    QList<qsizetype> wordStarts = {};
};

// One row of the command palette: shared and unchanging once made, so that
// copying a row, as ranking does for every match at every keystroke, is one
// reference count. The search texts are fixed when the row is made.
class Action {
public:
    Action(ActionFields fields);

    // The row's own fields, as its builder gave them.
    const ActionFields& fields() const { return d->fields; }
    const QString& id() const { return d->fields.id; }
    const QString& title() const { return d->fields.title; }
    const QString& symbol() const { return d->fields.symbol; }
    const QString& group() const { return d->fields.group; }
    [[nodiscard]] const std::function<void()>& run() const { return d->fields.run; }
    const std::optional<QString>& subtitle() const { return d->fields.subtitle; }
    const std::optional<QString>& iconPath() const { return d->fields.iconPath; }
    const QStringList& keywords() const { return d->fields.keywords; }
    const std::optional<QString>& requirement() const { return d->fields.requirement; }
    const std::function<void()>& meetRequirement() const { return d->fields.meetRequirement; }
    // A requirement that Return cannot meet: the row does nothing and ranks low.
    bool cannotRun() const { return d->fields.requirement && !d->fields.meetRequirement; }
    bool needsFrontmostApp() const { return d->fields.needsFrontmostApp; }
    bool isSearchOnly() const { return d->fields.isSearchOnly; }
    bool remembers() const { return d->fields.remembers; }
    int scoreOffset() const { return d->fields.scoreOffset; }
    bool keepsPaletteOpen() const { return d->fields.keepsPaletteOpen; }
    const std::optional<ActionAlternate>& alternate() const { return d->fields.alternate; }
    const std::optional<ActionArgumentPrompt>& argumentPrompt() const { return d->fields.argumentPrompt; }
    bool matchesScatteredLetters() const { return d->fields.matchesScatteredLetters; }
    const QList<ActionAlternate>& more() const { return d->fields.more; }
    const std::optional<QString>& completion() const { return d->fields.completion; }
    const std::optional<QString>& largeText() const { return d->fields.largeText; }
    const std::optional<QUrl>& previewURL() const { return d->fields.previewURL; }
    const std::optional<QString>& fillsQuery() const { return d->fields.fillsQuery; }
    const QStringList& supersedes() const { return d->fields.supersedes; }
    const QImage& thumbnail() const { return d->fields.thumbnail; }
    const QStringList& demotedUnlessTyped() const { return d->fields.demotedUnlessTyped; }
    bool subtitleWraps() const { return d->fields.subtitleWraps; }
    const std::function<std::optional<int>(const QStringList&)>& ranking() const { return d->fields.ranking; }

    // Neither is searched, so the search texts stay as they are.
    void setSupersedes(const QStringList& ids) { d->fields.supersedes = ids; }
    void setDemotedUnlessTyped(const QStringList& words) { d->fields.demotedUnlessTyped = words; }

    // The title, then the subtitle, then each keyword; the title always first.
    const QList<ActionSearchText>& haystack() const { return d->haystack; }
    // Nothing when the group is empty.
    const std::optional<ActionSearchText>& groupHaystack() const { return d->groupHaystack; }
    // Every search text's character bits together.
    quint64 characterBits() const { return d->characterBits; }

    // What the favourites and the hub show of the row.
    PaletteActionSummary summary() const;

    // Rows are the same row for sections and selection when these agree;
    // callbacks, flags and pictures take no part.
    friend bool operator==(const Action& a, const Action& b)
    {
        return a.d == b.d
            || (a.id() == b.id() && a.title() == b.title() && a.subtitle() == b.subtitle()
                && a.requirement() == b.requirement());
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
    struct Data : QSharedData {
        ActionFields fields;
        QList<ActionSearchText> haystack;
        std::optional<ActionSearchText> groupHaystack;
        quint64 characterBits = 0;
    };
    QSharedDataPointer<Data> d;
};

} // namespace Shell
