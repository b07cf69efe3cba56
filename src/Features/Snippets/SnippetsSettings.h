#pragma once

#include "Core/Settings/Rules.h"

#include <QList>

namespace Features::Snippets {

// The snippets' keys, declared once.
class SnippetsSettings {
public:
    // Expansion is switched on.
    static inline const Core::Setting<bool> enabled{QStringLiteral("snippets.enabled"), false,
                                                    Core::Rules::switchValue()};

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::Snippets
