#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/RadialMenu/RadialWedge.h"

#include <QObject>

#include <functional>
#include <optional>

namespace Shell {
class Action;
}

namespace Features::RadialMenu {

// What the ring shows: ten wedge slots, how many are in use and the menu's
// shortcut. Until the person arranges the wedges the ring follows their
// favourites; their first change freezes what it showed into a stored list.
// GUI thread only.
class RadialMenuStore : public QObject {
    Q_OBJECT
public:
    // Where the store keeps what changes.
    struct Persistence {
        std::function<void(const std::optional<QByteArray>&)> saveSlots; // nothing removes the list
        std::function<void(int)> saveCount;
        std::function<void(const std::optional<Core::GlobalShortcut>&)> saveShortcut;
        // Keeps a stored list that did not decode, once, before it is replaced.
        std::function<void(const QByteArray&)> keepUnreadable;
    };
    static constexpr int fewestWedges = 6;
    static constexpr int mostWedges = 10;
    // A suggested wedge: a palette row's id and the wedge's label.
    struct Suggestion {
        QString actionID;
        QString label;
    };
    static const QList<Suggestion> suggested;
    // The suggestions the catalogue has rows for, in order; a row's first
    // appearance wins.
    static QList<RadialWedge> suggestedWedges(const QList<Shell::Action>& catalogue);

    RadialMenuStore(const std::optional<QByteArray>& storedSlots, int count,
                    const std::optional<Core::GlobalShortcut>& shortcut, Persistence persistence,
                    QObject* parent = nullptr);

    const RadialWedge::Slots& storedSlots() const { return m_slots; }
    bool isCustomised() const { return m_isCustomised; }
    // The slots the ring shows: the stored ones, else the favourites' first ten.
    RadialWedge::Slots effectiveSlots() const;
    // No wedge among the first `wedgeCount` effective slots.
    bool isEmpty() const;

    int wedgeCount() const { return m_wedgeCount; }
    void setWedgeCount(int count);
    const std::optional<Core::GlobalShortcut>& shortcut() const { return m_shortcut; }
    void setShortcut(const std::optional<Core::GlobalShortcut>& shortcut);
    bool shortcutIsTaken() const { return m_shortcutIsTaken; }
    void setShortcutIsTaken(bool taken);

    // Called after every change of the shortcut.
    std::function<void()> apply;
    // The wedges made from the favourites.
    std::function<QList<RadialWedge>()> favouriteWedges;

    void followFavourites();
    void set(const std::optional<RadialWedge>& wedge, int index);
    void rename(int index, const QString& label);
    void swap(int first, int second);
    // Fills the shown slots from the list; the slots past them keep theirs.
    void applySuggested(const QList<RadialWedge>& suggested);

signals:
    void slotsChanged();
    void wedgeCountChanged();
    void shortcutIsTakenChanged();

private:
    void commit(const RadialWedge::Slots& arrangement);
    static bool isSlot(int index) { return index >= 0 && index < RadialWedge::slotCount; }

    Persistence m_persistence;
    RadialWedge::Slots m_slots;
    bool m_isCustomised = false;
    std::optional<QByteArray> m_unreadable;
    int m_wedgeCount = 8;
    std::optional<Core::GlobalShortcut> m_shortcut;
    bool m_shortcutIsTaken = false;
};

} // namespace Features::RadialMenu
