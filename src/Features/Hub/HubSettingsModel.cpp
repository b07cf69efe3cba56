#include "Features/Hub/HubSettingsModel.h"

#include "Features/Hub/HubSuggestedShortcuts.h"
#include "Shell/Services/ActionShortcutBindings.h"
#include "Shell/Favourites/FavouriteList.h"
#include "Shell/Favourites/FavouritesStore.h"

#include <QSet>

#include <algorithm>

namespace Features::Hub {

const QString HubSettingsModel::hubProblemKey = QStringLiteral("hub");

namespace {

constexpr uint32_t suggestedModifiers =
    Core::GlobalShortcut::controlKey | Core::GlobalShortcut::optionKey | Core::GlobalShortcut::cmdKey;

bool sameCombination(const Core::GlobalShortcut& a, const Core::GlobalShortcut& b)
{
    return a.keyCode == b.keyCode && a.carbonModifiers == b.carbonModifiers && a.character == b.character;
}

void addSuggestedLetter(QSet<QChar>& taken, const Core::GlobalShortcut& shortcut)
{
    if (shortcut.carbonModifiers != suggestedModifiers || shortcut.character.isEmpty())
        return;
    taken.insert(shortcut.character.toUpper().at(0));
}

} // namespace

HubSettingsModel::HubSettingsModel(Collaborators collaborators)
    : m_collaborators(std::move(collaborators))
    , m_hubShortcut(m_collaborators.hubShortcut ? m_collaborators.hubShortcut() : std::nullopt)
{
}

void HubSettingsModel::setHubShortcut(const std::optional<Core::GlobalShortcut>& shortcut)
{
    if (shortcut) {
        for (const Shell::ActionShortcutBindings::Holder& held : m_collaborators.bindings.assigned()) {
            if (held.owner == QStringLiteral("hubShortcut") || !sameCombination(held.shortcut, *shortcut))
                continue;
            m_problems.insert(hubProblemKey, shortcut->displayString() + QStringLiteral(" is already used by ")
                                                 + m_collaborators.bindings.ownerName(held.owner) + QStringLiteral("."));
            return;
        }
    }
    m_problems.remove(hubProblemKey);
    m_hubShortcut = shortcut;
    const bool live = m_collaborators.saveHubShortcut(shortcut);
    m_hubShortcutTaken = shortcut.has_value() && !live;
}

void HubSettingsModel::setRowShortcut(const std::optional<Core::GlobalShortcut>& shortcut, const QString& id,
                                      const QString& title)
{
    if (const Base::Result<void> bound = m_collaborators.bindings.assign(shortcut, id, title); !bound)
        m_problems.insert(id, bound.error());
    else
        m_problems.remove(id);
}

void HubSettingsModel::applySuggested(const QList<Shell::HubDestination>& destinations)
{
    Shell::ActionShortcutBindings& bindings = m_collaborators.bindings;
    QHash<QString, Shell::HubDestination> byFavouriteId;
    QHash<QString, Shell::HubDestination> byId;
    for (const Shell::HubDestination& destination : destinations) {
        byId.insert(destination.id, destination);
        if (const std::optional<QString> id = Shell::FavouritesStore::favouriteId(destination))
            byFavouriteId.insert(*id, destination);
    }
    QList<HubSuggestedShortcuts::Entry> unbound;
    for (const QString& id : m_collaborators.favourites()) {
        const auto place = byFavouriteId.constFind(id);
        if (place == byFavouriteId.cend() || place->dedicated || bindings.shortcut(id))
            continue;
        unbound.append({place->id, place->title});
    }
    QSet<QChar> taken = HubSuggestedShortcuts::measuredTaken();
    for (const Core::GlobalShortcut& bound : bindings.bound())
        addSuggestedLetter(taken, bound);
    for (const Core::GlobalShortcut& held : bindings.reserved())
        addSuggestedLetter(taken, held);

    const QList<HubSuggestedShortcuts::Suggestion> suggestions = HubSuggestedShortcuts::letters(unbound, taken);
    QStringList bound;
    QStringList refused;
    for (const HubSuggestedShortcuts::Suggestion& suggestion : suggestions) {
        const auto place = byId.constFind(suggestion.id);
        const std::optional<uint32_t> keyCode = HubSuggestedShortcuts::keyCode(suggestion.letter);
        if (place == byId.cend() || !keyCode)
            continue;
        const Core::GlobalShortcut shortcut{*keyCode, suggestedModifiers, QString(suggestion.letter.toLower())};
        const QString favouriteId = *Shell::FavouritesStore::favouriteId(*place);
        Base::Result<void> kept = bindings.bind(shortcut, favouriteId, QStringLiteral("Open ") + place->title);
        if (kept && bindings.isUnavailable(favouriteId)) {
            bindings.remove(favouriteId);
            kept = Base::failure(QStringLiteral("Another app already uses ") + shortcut.displayString() + QStringLiteral("."));
        }
        if (!kept)
            refused.append(place->title + QStringLiteral(" (") + kept.error() + QStringLiteral(")"));
        else
            bound.append(place->title + QStringLiteral(" ") + shortcut.displayString());
    }
    const qsizetype withoutLetter = std::min<qsizetype>(unbound.size(), HubSuggestedShortcuts::limit) - suggestions.size();
    QString report = bound.isEmpty() ? QStringLiteral("Nothing was bound.")
                                     : QStringLiteral("Bound: ") + bound.join(QStringLiteral(", ")) + QStringLiteral(".");
    if (!refused.isEmpty())
        report += QStringLiteral(" Refused: ") + refused.join(QStringLiteral("; "));
    if (withoutLetter > 0)
        report += QStringLiteral(" ") + QString::number(withoutLetter) + QStringLiteral(" had no free letter in their name.");
    m_suggestionReport = report;
}

void HubSettingsModel::removeTileShortcuts(const QList<Shell::HubDestination>& destinations)
{
    for (const Shell::HubDestination& destination : destinations)
        if (const std::optional<QString> id = Shell::FavouritesStore::favouriteId(destination))
            m_collaborators.bindings.remove(*id);
    m_problems.clear();
    m_suggestionReport.reset();
}

void HubSettingsModel::resetFavourites()
{
    m_collaborators.commitFavourites(Shell::FavouriteList::cleaned(m_collaborators.defaultFavourites()));
}

QList<HubSettingsModel::AddGroup> HubSettingsModel::addGroups(const QList<Shell::HubDestination>& destinations,
                                                              const QStringList& favourites)
{
    QList<AddGroup> groups{{QStringLiteral("Sections"), {}}, {QStringLiteral("Windows"), {}}, {QStringLiteral("Tools"), {}}};
    const QStringList prefixes{QStringLiteral("section."), QStringLiteral("window."), QStringLiteral("tool.")};
    for (const Shell::HubDestination& destination : destinations) {
        const std::optional<QString> id = Shell::FavouritesStore::favouriteId(destination);
        if (!id || favourites.contains(*id))
            continue;
        for (int group = 0; group < prefixes.size(); ++group)
            if (destination.id.startsWith(prefixes[group]))
                groups[group].places.append(destination);
    }
    groups.removeIf([](const AddGroup& group) { return group.places.isEmpty(); });
    return groups;
}

QStringList HubSettingsModel::dropped(const QStringList& stored, const QStringList& shown, const QList<int>& sources,
                                      int destination)
{
    // The shown order after the move, as a list of ids.
    QStringList moving;
    for (int source : sources)
        if (source >= 0 && source < shown.size())
            moving.append(shown[source]);
    QStringList reordered;
    for (int row = 0; row <= shown.size(); ++row) {
        if (row == destination)
            reordered.append(moving);
        if (row < shown.size() && !moving.contains(shown[row]))
            reordered.append(shown[row]);
    }
    // The shown ids take the stored places of shown ids, in their new order.
    QStringList result = stored;
    qsizetype next = 0;
    for (QString& id : result)
        if (shown.contains(id))
            id = reordered[next++];
    return result;
}

} // namespace Features::Hub
