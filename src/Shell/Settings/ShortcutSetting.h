#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QString>

#include <optional>

namespace Core {
class Defaults;
class ShortcutRegistry;
} // namespace Core

namespace Shell {

class Contributions;

// One global shortcut as a settings pane edits it: read once from its key,
// saved in its JSON form on every change (none removes the key, except the
// command palette's, where none is kept as an empty value so that the
// built-in default does not come back), then registered again by the
// feature that owns it (its ShortcutOwner). Taken while it is set and its
// owner's binding is not live. GUI thread only.
class ShortcutSetting {
public:
    ShortcutSetting(Core::Defaults& defaults, const Contributions& contributions,
                    const Core::ShortcutRegistry& registry, QString key, QString owner);
    // One entry of a map of shortcuts kept whole under the key (the window
    // positions'): none removes the entry, and the last entry the key. An
    // edit starts from the map as stored at that moment, so an entry
    // another window changed is kept. Its owner may be "family.entry", and
    // the family's ShortcutOwner registers it again.
    static ShortcutSetting mapEntry(Core::Defaults& defaults, const Contributions& contributions,
                                    const Core::ShortcutRegistry& registry, QString key, QString entry, QString owner);

    const QString& key() const { return m_key; }
    const std::optional<Core::GlobalShortcut>& value() const { return m_value; }
    // Saves, has the owner register again and reads whether it was taken;
    // an unchanged value is saved and registered again too.
    void set(const std::optional<Core::GlobalShortcut>& shortcut);
    bool isTaken() const { return m_isTaken; }

    // Reads the key again, after something else rewrote it.
    void reload();

    // The shortcut stored under the key, or under one entry of the map
    // there, and storing it, by the rules above; for every editor of a
    // shortcut setting.
    static std::optional<Core::GlobalShortcut> stored(const Core::Defaults& defaults, const QString& key,
                                                      const std::optional<QString>& entry = std::nullopt);
    static void store(Core::Defaults& defaults, const QString& key, const std::optional<QString>& entry,
                      const std::optional<Core::GlobalShortcut>& shortcut);

private:
    bool takenNow() const;

    Core::Defaults& m_defaults;
    const Contributions& m_contributions;
    const Core::ShortcutRegistry& m_registry;
    QString m_key;
    QString m_owner;
    std::optional<QString> m_entry;
    std::optional<Core::GlobalShortcut> m_value;
    bool m_isTaken = false;
};

} // namespace Shell
