#include "Features/RadialMenu/RadialMenuStore.h"

#include "Base/Log/Log.h"
#include "Shell/Palette/Action.h"

#include <QHash>

#include <algorithm>

namespace Features::RadialMenu {

RadialMenuStore::RadialMenuStore(const std::optional<QByteArray>& storedSlots, int count,
                                 const std::optional<Core::GlobalShortcut>& shortcut, Persistence persistence,
                                 QObject* parent)
    : QObject(parent)
    , m_persistence(std::move(persistence))
    , m_isCustomised(storedSlots.has_value())
{
    const std::optional<RadialWedge::Slots> decoded = storedSlots ? RadialWedge::decodeSlots(*storedSlots) : std::nullopt;
    m_slots = RadialWedge::padded(decoded.value_or(RadialWedge::Slots{}));
    if (storedSlots && !decoded)
        m_unreadable = *storedSlots;
    m_wedgeCount = std::clamp(count, fewestWedges, mostWedges);
    setShortcut(shortcut);
}

RadialWedge::Slots RadialMenuStore::effectiveSlots() const
{
    if (m_isCustomised)
        return m_slots;
    RadialWedge::Slots arrangement;
    if (favouriteWedges)
        for (const RadialWedge& wedge : favouriteWedges())
            arrangement.append(wedge);
    return RadialWedge::padded(std::move(arrangement));
}

bool RadialMenuStore::isEmpty() const
{
    const RadialWedge::Slots arrangement = effectiveSlots();
    return std::none_of(arrangement.cbegin(), arrangement.cbegin() + std::min<qsizetype>(m_wedgeCount, arrangement.size()),
                        [](const std::optional<RadialWedge>& wedge) { return wedge.has_value(); });
}

void RadialMenuStore::setWedgeCount(int count)
{
    const int clamped = std::clamp(count, fewestWedges, mostWedges);
    const bool changed = clamped != m_wedgeCount;
    m_wedgeCount = clamped;
    if (m_persistence.saveCount)
        m_persistence.saveCount(clamped);
    if (changed)
        emit wedgeCountChanged();
}

void RadialMenuStore::setShortcut(const std::optional<Core::GlobalShortcut>& shortcut)
{
    m_shortcut = shortcut;
    if (m_persistence.saveShortcut)
        m_persistence.saveShortcut(shortcut);
    if (apply)
        apply();
}

void RadialMenuStore::setShortcutIsTaken(bool taken)
{
    if (taken == m_shortcutIsTaken)
        return;
    m_shortcutIsTaken = taken;
    emit shortcutIsTakenChanged();
}

void RadialMenuStore::followFavourites()
{
    m_isCustomised = false;
    m_slots = RadialWedge::padded({});
    emit slotsChanged();
    if (m_persistence.saveSlots)
        m_persistence.saveSlots(std::nullopt);
}

void RadialMenuStore::set(const std::optional<RadialWedge>& wedge, int index)
{
    if (!isSlot(index))
        return;
    RadialWedge::Slots arrangement = effectiveSlots();
    arrangement[index] = wedge;
    commit(arrangement);
}

void RadialMenuStore::rename(int index, const QString& label)
{
    if (!isSlot(index))
        return;
    std::optional<RadialWedge> wedge = effectiveSlots().at(index);
    if (!wedge)
        return;
    wedge->label = label;
    set(wedge, index);
}

void RadialMenuStore::swap(int first, int second)
{
    if (!isSlot(first) || !isSlot(second) || first == second)
        return;
    RadialWedge::Slots arrangement = effectiveSlots();
    arrangement.swapItemsAt(first, second);
    commit(arrangement);
}

void RadialMenuStore::applySuggested(const QList<RadialWedge>& suggested)
{
    RadialWedge::Slots arrangement = effectiveSlots();
    for (int index = 0; index < m_wedgeCount && index < arrangement.size(); ++index)
        arrangement[index] = index < suggested.size() ? std::optional(suggested.at(index)) : std::nullopt;
    commit(arrangement);
}

void RadialMenuStore::commit(const RadialWedge::Slots& arrangement)
{
    // A list this build could not read (a newer build's, a hand edit) is
    // kept aside before the person's first change writes over it.
    if (m_unreadable) {
        Base::Log::settings().notice("The stored radial menu wedges did not read; kept aside under another key");
        if (m_persistence.keepUnreadable)
            m_persistence.keepUnreadable(*m_unreadable);
        m_unreadable.reset();
    }
    m_isCustomised = true;
    m_slots = arrangement;
    emit slotsChanged();
    if (m_persistence.saveSlots)
        m_persistence.saveSlots(RadialWedge::encodeSlots(m_slots));
}

const QList<RadialMenuStore::Suggestion> RadialMenuStore::suggested = {
    {QStringLiteral("palette.open"), QStringLiteral("Palette")},
    {QStringLiteral("clipboard.open"), QStringLiteral("Clipboard")},
    {QStringLiteral("capture.area"), QStringLiteral("Screenshot")},
    {QStringLiteral("tools.pickColour"), QStringLiteral("Colour")},
    {QStringLiteral("power.keepAwake"), QStringLiteral("Keep awake")},
    {QStringLiteral("quick.darkMode"), QStringLiteral("Dark mode")},
};

QList<RadialWedge> RadialMenuStore::suggestedWedges(const QList<Shell::Action>& catalogue)
{
    QHash<QString, qsizetype> byID;
    for (qsizetype index = 0; index < catalogue.size(); ++index)
        if (!byID.contains(catalogue.at(index).id()))
            byID.insert(catalogue.at(index).id(), index);
    QList<RadialWedge> wedges;
    for (const Suggestion& suggestion : suggested)
        if (const auto found = byID.constFind(suggestion.actionID); found != byID.constEnd())
            wedges.append(RadialWedge::forAction(catalogue.at(*found), suggestion.label));
    return wedges;
}

} // namespace Features::RadialMenu
