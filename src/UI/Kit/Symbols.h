#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace UI {

// Icons for the system symbol names the views use ("trash", "gearshape"):
// the desktop icon theme's icon for that name, its one-colour "-symbolic"
// variant where the theme has one, the next theme name listed where the
// first does not render as a figure, or a small drawn placeholder where the
// theme has none. GUI thread only.
class Symbols {
public:
    static QIcon icon(const QString& name);
    // The symbol filled with one colour where the theme draws it in one
    // colour; a full-colour icon keeps its own colours, which a tint would
    // wipe out.
    static QPixmap tinted(const QString& name, const QColor& colour, int size, qreal devicePixelRatio = 1);
    // The theme icon name behind a symbol as drawn, or an empty string when unknown.
    static QString themeName(const QString& name);
    // The desktop theme's icon of that icon-theme name (not a symbol name),
    // as a program names its own; null where the theme has none.
    static QIcon themeIcon(const QString& themeName);
    // What QIcon::fromTheme gives for an icon-theme name, the same on
    // screen, on an icon of its own that Qt's cache of theme icons does not
    // keep, with what it draws, for the process (see below).
    static QIcon fromTheme(const QString& themeName);
    static QIcon fromTheme(const QString& themeName, const QIcon& fallback);
    // As QIcon::hasThemeIcon, without filling Qt's cache.
    static bool hasThemeIcon(const QString& themeName);
    // Lets go of the icons handed out so far, with what they drew, once the
    // windows that showed them have gone; an icon still shown keeps its own,
    // and the next look-up makes another.
    static void letGoOfIcons();
};

} // namespace UI
