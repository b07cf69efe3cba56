#pragma once

#include "Core/Settings/Rules.h"

#include <QList>

namespace Features::RecentFiles {

// The recent files' keys, declared once.
class RecentFilesSettings {
public:
    // How many files show: absent, 0 or negative 8; else held within 3 .. 30.
    static const Core::Setting<int> count;
    // The folder followed for downloads besides Downloads; empty means none.
    static inline const Core::Setting<QString> extraDownloadsFolder{QStringLiteral("downloads.extraFolder"), QString(),
                                                                    Core::Rules::text()};

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::RecentFiles
