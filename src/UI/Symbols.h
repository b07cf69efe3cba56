#pragma once

#include <QIcon>
#include <QString>

// The system symbol names the code uses, mapped to icons of the desktop's
// freedesktop icon theme.
class Symbols {
public:
    // The theme name for a symbol; empty for a symbol the table lacks.
    static QString themeName(const QString& symbol);
    // The theme's icon for a symbol; a null icon when the table or the theme
    // lacks it.
    static QIcon icon(const QString& symbol);
};
