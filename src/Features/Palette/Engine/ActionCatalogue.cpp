#include "Features/Palette/Engine/ActionCatalogue.h"

#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Rows/PolishPass.h"
#include "Shell/Contributions.h"

#include <QPointer>

#include <algorithm>
#include <memory>

namespace Features::Palette {

namespace {

constexpr int afterEverySlot = int(Shell::PaletteSlot::tryTyping) + 1;

} // namespace

void ActionCatalogue::place(int slot, Shell::PaletteSource& source) const
{
    const auto after = std::upper_bound(m_slots.cbegin(), m_slots.cend(), slot);
    const qsizetype index = after - m_slots.cbegin();
    m_slots.insert(index, slot);
    m_sources.insert(index, &source);
}

void ActionCatalogue::add(Shell::PaletteSlot slot, Shell::PaletteSource& source)
{
    place(int(slot), source);
}

void ActionCatalogue::adopt(const Shell::Contributions& contributions)
{
    m_contributions = &contributions;
    m_adopted = 0;
    takeContributed();
}

void ActionCatalogue::takeContributed() const
{
    if (!m_contributions)
        return;
    const QList<Shell::Contributions::PaletteRows>& contributed = m_contributions->paletteRows();
    for (; m_adopted < contributed.size(); ++m_adopted) {
        const Shell::Contributions::PaletteRows& rows = contributed.at(m_adopted);
        if (rows.source)
            place(int(rows.slot), *rows.source);
    }
}

const QList<Shell::PaletteSource*>& ActionCatalogue::sources() const
{
    takeContributed();
    return m_sources;
}

void ActionCatalogue::add(Shell::PaletteSlot slot, std::unique_ptr<Shell::PaletteSource> source)
{
    add(slot, *source);
    m_kept.push_back(std::move(source));
}

void ActionCatalogue::add(Shell::PaletteSource& source)
{
    m_slots.append(afterEverySlot);
    m_sources.append(&source);
}

void ActionCatalogue::add(std::unique_ptr<Shell::PaletteSource> source)
{
    add(*source);
    m_kept.push_back(std::move(source));
}

ActionCatalogue::Rows ActionCatalogue::all(const Shell::PaletteOpening& opening) const
{
    Rows rows;
    for (Shell::PaletteSource* source : sources())
        rows += source->rows(opening);
    rows = PolishPass::polished(std::move(rows));
    m_shown = rows;
    m_shownByID.clear();
    m_hasShown = true;
    return rows;
}

std::optional<Shell::Action> ActionCatalogue::shownRow(const QString& id) const
{
    if (!m_hasShown)
        all({});
    if (m_shownByID.isEmpty() && !m_shown.isEmpty()) {
        m_shownByID.reserve(m_shown.size());
        // The first row of an id wins, as a search from the start would find it.
        for (qsizetype i = m_shown.size() - 1; i >= 0; --i)
            m_shownByID.insert(m_shown.at(i).id(), i);
    }
    const auto found = m_shownByID.constFind(id);
    if (found == m_shownByID.cend())
        return std::nullopt;
    return m_shown.at(*found);
}

std::optional<Shell::Action> ActionCatalogue::row(const QString& id) const
{
    const Rows rows = all({});
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [&id](const Shell::Action& row) { return row.id() == id; });
    if (found == rows.cend())
        return std::nullopt;
    return *found;
}

ActionCatalogue::Rows ActionCatalogue::commands(const QString& query) const
{
    for (Shell::PaletteSource* source : sources()) {
        if (std::optional<Rows> answer = source->answer(query))
            return *answer;
    }
    return {};
}

ActionCatalogue::Rows ActionCatalogue::fallback(const QString& query) const
{
    for (const Shell::PaletteSource* source : sources()) {
        if (source->blocksFallback(query))
            return {};
    }
    Rows rows;
    for (Shell::PaletteSource* source : sources())
        rows += source->fallback(query);
    return rows;
}

void ActionCatalogue::mergedSearch(Search search, const QString& query, Deliver deliver) const
{
    // One place per source for this query; every answer hands on them all.
    const QList<Shell::PaletteSource*>& asked = sources();
    auto answers = std::make_shared<QList<Rows>>(asked.size());
    for (qsizetype i = 0; i < asked.size(); ++i) {
        (asked.at(i)->*search)(query, [answers, i, deliver](const Rows& rows) {
            (*answers)[i] = rows;
            Rows merged;
            for (const Rows& answered : std::as_const(*answers))
                merged += answered;
            deliver(merged);
        });
    }
}

void ActionCatalogue::files(const QString& query, Deliver deliver) const
{
    mergedSearch(&Shell::PaletteSource::files, query, std::move(deliver));
}

void ActionCatalogue::cancelFiles() const
{
    for (Shell::PaletteSource* source : sources())
        source->cancelFiles();
}

void ActionCatalogue::live(const QString& query, Deliver deliver) const
{
    mergedSearch(&Shell::PaletteSource::live, query, std::move(deliver));
}

void ActionCatalogue::cancelLive() const
{
    for (Shell::PaletteSource* source : sources())
        source->cancelLive();
}

QList<Shell::ActionAlternate> ActionCatalogue::verbs(const Shell::Action& row) const
{
    QList<Shell::ActionAlternate> verbs;
    for (Shell::PaletteSource* source : sources())
        verbs += source->verbs(row);
    return verbs;
}

ActionCatalogue::Rows ActionCatalogue::selectionRows(const Shell::SelectionOutcome& outcome,
                                                     const std::optional<QString>& appName) const
{
    Rows rows;
    for (Shell::PaletteSource* source : sources())
        rows += source->selectionRows(outcome, appName);
    return rows;
}

std::optional<Shell::Action> ActionCatalogue::tryTypingRow() const
{
    for (Shell::PaletteSource* source : sources()) {
        if (std::optional<Shell::Action> row = source->tryTypingRow())
            return row;
    }
    return std::nullopt;
}

void ActionCatalogue::install(CommandPaletteModel& model) const
{
    model.commandProvider = [this](const QString& query) { return commands(query); };
    model.fallbackProvider = [this](const QString& query) { return fallback(query); };
    model.fileProvider = [this](const QString& query, Deliver deliver) { files(query, std::move(deliver)); };
    model.cancelFileSearch = [this] { cancelFiles(); };
    model.liveProvider = [this](const QString& query, Deliver deliver) { live(query, std::move(deliver)); };
    model.cancelLiveSearch = [this] { cancelLive(); };
    model.extraVerbs = [this](const Shell::Action& row) { return verbs(row); };
    model.tryTypingRow = tryTypingRow();
}

void ActionCatalogue::loadLateRows(const Shell::PaletteOpening& opening, CommandPaletteModel& model) const
{
    QPointer<CommandPaletteModel> target(&model);
    for (Shell::PaletteSource* source : sources()) {
        source->lateRows(opening, [target, generation = opening.generation](const Rows& rows) {
            if (target)
                target->appendLateRows(rows, generation);
        });
    }
}

} // namespace Features::Palette
