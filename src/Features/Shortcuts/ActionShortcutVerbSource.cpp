#include "Features/Shortcuts/ActionShortcutVerbSource.h"

#include "Features/Shortcuts/ActionShortcuts.h"

namespace Features::Shortcuts {

ActionShortcutVerbSource::ActionShortcutVerbSource(ActionShortcuts& shortcuts,
                                                   std::function<bool(const QString& id)> isCatalogueAction)
    : m_shortcuts(shortcuts)
    , m_isCatalogueAction(std::move(isCatalogueAction))
{
}

QList<Shell::ActionAlternate> ActionShortcutVerbSource::verbs(const Shell::Action& row)
{
    if (row.id().isEmpty() || !m_isCatalogueAction(row.id()))
        return {};
    return m_shortcuts.verbs(row);
}

} // namespace Features::Shortcuts
