#include "Features/Palette/Engine/ActionHistoryStore.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/PaletteSettings.h"

namespace Features::Palette {

ActionHistoryStore::ActionHistoryStore(Core::Defaults& defaults)
    : m_defaults(defaults)
{
}

ActionHistory ActionHistoryStore::load() const
{
    const QMap<QString, double> stored = m_defaults.rules().read(PaletteSettings::actionHistory);
    ActionHistory history;
    history.lastRun.reserve(stored.size());
    for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry)
        history.lastRun.insert(entry.key(), entry.value());
    return history;
}

void ActionHistoryStore::save(const ActionHistory& history)
{
    QMap<QString, double> stored;
    for (auto entry = history.lastRun.cbegin(); entry != history.lastRun.cend(); ++entry)
        stored.insert(entry.key(), entry.value());
    m_defaults.rules().write(PaletteSettings::actionHistory, stored);
}

} // namespace Features::Palette
