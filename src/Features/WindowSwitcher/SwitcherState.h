#pragma once

#include "Features/WindowSwitcher/SwitcherItem.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Features::WindowSwitcher {

// One open switcher session: the list, the typed filter, the selection and
// the app that was in front when it opened. The visible items are those whose
// app name or window title contains the filter, ignoring case and accents.
class SwitcherState {
public:
    SwitcherState() = default;
    SwitcherState(QList<SwitcherItem> items, std::optional<QString> selectedID, std::optional<qint32> frontmost);

    // The item to select first: none for no items; backwards the last; else
    // the first not of the front app, else the second, else the only one.
    static std::optional<SwitcherItem> initial(const QList<SwitcherItem>& items, std::optional<qint32> frontmost,
                                               bool backwards);
    // Whether `text` contains `filter`, ignoring case and accents.
    static bool contains(const QString& text, const QString& filter);

    const QList<SwitcherItem>& items() const { return m_items; }
    const QString& filter() const { return m_filter; }
    const std::optional<QString>& selectedID() const { return m_selectedID; }
    std::optional<qint32> frontmost() const { return m_frontmost; }

    QList<SwitcherItem> visibleItems() const;
    std::optional<SwitcherItem> selected() const;
    std::optional<qsizetype> selectedIndex() const;

    void setFilter(const QString& filter);
    void step(int amount);
    void select(const QString& id);
    void replaceItems(const QList<SwitcherItem>& items);
    void remove(const QString& id);
    void removeApp(qint32 pid);

    bool operator==(const SwitcherState&) const = default;

private:
    bool isVisible(const SwitcherItem& item) const;
    void removeWhere(const std::function<bool(const SwitcherItem&)>& matches);
    void keepSelectionVisible();

    QList<SwitcherItem> m_items;
    QString m_filter;
    std::optional<QString> m_selectedID;
    std::optional<qint32> m_frontmost;
};

} // namespace Features::WindowSwitcher
