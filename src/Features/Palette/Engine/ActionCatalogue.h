#pragma once

#include "Shell/Palette/PaletteSource.h"
#include "Shell/Palette/PaletteSlot.h"

namespace Shell {
class Contributions;
}

#include <QHash>
#include <QList>

#include <memory>
#include <vector>

namespace Features::Palette {

class CommandPaletteModel;

// Every palette source in the order of its slot, asked as one: the rows of
// an opening, typed commands, searches whose answers are merged source by
// source, fallbacks, verbs and the rows of a selection. It installs itself
// as the model's providers. The slots are the order of the catalogue's
// families and of the typed-command steps; sources at one slot keep the
// order they were added in.
class ActionCatalogue {
public:
    using Rows = Shell::PaletteSource::Rows;
    using Deliver = Shell::PaletteSource::Deliver;

    void add(Shell::PaletteSlot slot, Shell::PaletteSource& source);
    // A source the catalogue keeps for as long as it lives.
    void add(Shell::PaletteSlot slot, std::unique_ptr<Shell::PaletteSource> source);
    // After every slotted source, in the order added.
    void add(Shell::PaletteSource& source);
    void add(std::unique_ptr<Shell::PaletteSource> source);
    // Takes in, each at its slot, the sources features contribute, now and
    // whenever more were added since.
    void adopt(const Shell::Contributions& contributions);
    const QList<Shell::PaletteSource*>& sources() const;

    // Every family's rows in registered order, polished; made afresh on each
    // call, so two calls without a change between them agree row for row.
    Rows all(const Shell::PaletteOpening& opening) const;
    // The row of `all` with this id, for those that keep ids: action
    // shortcuts, favourites and the verbs offered on remembered rows.
    std::optional<Shell::Action> row(const QString& id) const;
    // The same among the rows of the latest `all`, which is what the open
    // palette shows: verbs are asked at every selection, and building every
    // family again each time would cost more than the keystroke itself.
    // Built once when `all` has not been called yet.
    std::optional<Shell::Action> shownRow(const QString& id) const;
    // The first source that answers the query; nothing when none does.
    Rows commands(const QString& query) const;
    // None when any source blocks them.
    Rows fallback(const QString& query) const;
    // Each delivery hands over the latest rows of every source, in order.
    void files(const QString& query, Deliver deliver) const;
    void cancelFiles() const;
    void live(const QString& query, Deliver deliver) const;
    void cancelLive() const;
    QList<Shell::ActionAlternate> verbs(const Shell::Action& row) const;
    Rows selectionRows(const Shell::SelectionOutcome& outcome, const std::optional<QString>& appName) const;
    std::optional<Shell::Action> tryTypingRow() const;

    // The model's typed-command, fallback, file and live providers, their
    // cancels, the extra verbs and the hint row.
    void install(CommandPaletteModel& model) const;
    // The slower rows, added to the model only while it still shows the
    // opening they were started for.
    void loadLateRows(const Shell::PaletteOpening& opening, CommandPaletteModel& model) const;

private:
    using Search = void (Shell::PaletteSource::*)(const QString&, Deliver);
    void mergedSearch(Search search, const QString& query, Deliver deliver) const;

    void takeContributed() const;
    void place(int slot, Shell::PaletteSource& source) const;

    // Mutable: contributed sources are taken in on the first question after they came.
    mutable QList<Shell::PaletteSource*> m_sources;
    // The slot of each source; those added without one come last.
    mutable QList<int> m_slots;
    const Shell::Contributions* m_contributions = nullptr;
    mutable qsizetype m_adopted = 0;
    std::vector<std::unique_ptr<Shell::PaletteSource>> m_kept;
    // Positions of the latest `all` rows by id.
    mutable Rows m_shown;
    mutable QHash<QString, qsizetype> m_shownByID;
    mutable bool m_hasShown = false;
};

} // namespace Features::Palette
