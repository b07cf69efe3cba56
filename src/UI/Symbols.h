#pragma once

#include <QIcon>
#include <QString>

// Icons for the system symbol names the views use ("trash"): the desktop icon
// theme's icon for that name, or a small drawn placeholder where the theme
// has none. GUI thread only.
class Symbols {
public:
    static QIcon icon(const QString& name);
};
