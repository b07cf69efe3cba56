#pragma once

#include "Core/Settings/Rules.h"
#include "Features/RadialMenu/RadialMenuStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Core {
class Defaults;
}

namespace Features::RadialMenu {

// The radial menu's keys over the one settings store: the wedge count, the
// stored arrangement (JSON data; absent while the ring follows the
// favourites) and the shortcut.
class RadialMenuSettings {
public:
    struct Declared {
        static inline const Core::Setting<int> wedgeCount{QStringLiteral("radial.wedgeCount"), 8,
                                                          Core::Rules::clamped(RadialMenuStore::fewestWedges,
                                                                               RadialMenuStore::mostWedges)};
    };
    static inline const QString wedgesKey = QStringLiteral("radial.wedges");
    // Where a stored arrangement that did not read is kept before it is replaced.
    static inline const QString unreadableWedgesKey = QStringLiteral("radial.wedges.unreadable");
    static inline const QString shortcutKey = QStringLiteral("radial.shortcut");
    static inline const QString shortcutOwner = QStringLiteral("radialMenu");
    static QList<Core::SettingDeclaration> declarations();

    explicit RadialMenuSettings(Core::Defaults& defaults);

    // What is stored under the arrangement's key, as bytes.
    std::optional<QByteArray> storedWedges() const;
    int wedgeCount() const;
    std::optional<Core::GlobalShortcut> shortcut() const;
    // The store's ways back into these keys.
    RadialMenuStore::Persistence persistence() const;

private:
    Core::Defaults& m_defaults;
};

} // namespace Features::RadialMenu
