#include "Features/Shortcuts/ActionShortcutBindingsProvider.h"

#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Features/Shortcuts/ActionShortcuts.h"
#include "Features/Shortcuts/ShortcutCatalogue.h"

namespace Features::Shortcuts {

ActionShortcutBindingsProvider::ActionShortcutBindingsProvider(ActionShortcutStore& store, ActionShortcuts& actions,
                                                               const ShortcutCatalogue& catalogue)
    : m_store(store)
    , m_actions(actions)
    , m_catalogue(catalogue)
{
}

std::optional<Core::GlobalShortcut> ActionShortcutBindingsProvider::shortcut(const QString& actionID) const
{
    const std::optional<ActionShortcutBinding> binding = m_store.binding(actionID);
    return binding ? std::optional(binding->shortcut) : std::nullopt;
}

QList<Core::GlobalShortcut> ActionShortcutBindingsProvider::bound() const
{
    QList<Core::GlobalShortcut> shortcuts;
    for (const ActionShortcutBinding& binding : m_store.bindings())
        shortcuts.append(binding.shortcut);
    return shortcuts;
}

QList<Core::GlobalShortcut> ActionShortcutBindingsProvider::reserved() const
{
    QList<Core::GlobalShortcut> shortcuts;
    for (const ReservedShortcut& held : m_actions.reserved())
        shortcuts.append(held.shortcut);
    return shortcuts;
}

bool ActionShortcutBindingsProvider::isUnavailable(const QString& actionID) const
{
    return m_store.unavailable().contains(actionID);
}

Base::Result<void> ActionShortcutBindingsProvider::bind(const Core::GlobalShortcut& shortcut, const QString& actionID,
                                                        const QString& title)
{
    return m_store.set(shortcut, actionID, title, m_actions.reserved());
}

void ActionShortcutBindingsProvider::remove(const QString& actionID)
{
    m_store.remove(actionID);
}

Base::Result<void> ActionShortcutBindingsProvider::assign(const std::optional<Core::GlobalShortcut>& shortcut,
                                                          const QString& actionID, const QString& title)
{
    return m_actions.assign(shortcut, actionID, title);
}

QList<Shell::ActionShortcutBindings::Holder> ActionShortcutBindingsProvider::assigned() const
{
    QList<Holder> held;
    for (const ShortcutCatalogue::Assignment& assignment : m_catalogue.assigned())
        held.append({assignment.owner, assignment.shortcut});
    return held;
}

QString ActionShortcutBindingsProvider::ownerName(const QString& owner) const
{
    return m_catalogue.displayName(owner);
}

} // namespace Features::Shortcuts
