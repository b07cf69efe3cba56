#pragma once

#include "Core/Settings/Rules.h"
#include "Core/Settings/Setting.h"

#include <QList>
#include <QString>

namespace Features::Servers {

class ServersSettings {
public:
    // The relay and length of the last confirmed share, as raw values
    // (ShareProviders, ShareLengths); written only when the person confirms.
    static inline const Core::Setting<QString> shareProvider{QStringLiteral("share.provider"), {},
                                                             Core::Rules::text()};
    static inline const Core::Setting<QString> shareLength{QStringLiteral("share.length"), {}, Core::Rules::text()};
    // The terminal's raw value (TerminalChoice); nothing stored reads empty.
    static inline const Core::Setting<QString> terminalApp{QStringLiteral("servers.terminalApp"), {},
                                                           Core::Rules::text()};

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::Servers
