#include "Features/Welcome/WelcomeTrayHint.h"

#include <QStringList>

namespace Features::Welcome {

QString WelcomeTrayHint::text(bool hasTray, const QString& currentDesktop)
{
    if (hasTray)
        return QStringLiteral("Tessary lives in your tray: one icon, with your computer's readings and tools behind it.");
    const QString meanwhile = QStringLiteral(" Meanwhile Tessary opens its window at each start, and its icon appears "
                                             "as soon as a tray does.");
    // GNOME shows a tray only through its AppIndicator extension.
    if (currentDesktop.split(u':').contains(QStringLiteral("GNOME"), Qt::CaseInsensitive))
        return QStringLiteral("This desktop shows no tray, so Tessary has no icon yet: install the AppIndicator "
                              "extension (gnome-shell-extension-appindicator), switch on \u201cAppIndicator and "
                              "KStatusNotifierItem Support\u201d in Extensions and log in again.")
               + meanwhile;
    return QStringLiteral("This desktop shows no tray, so Tessary has no icon yet: add a system tray to your panel, "
                          "or start one such as trayer or stalonetray.")
           + meanwhile;
}

QString WelcomeTrayHint::sectionsLead(bool hasTray)
{
    return hasTray ? QStringLiteral("Each is a section of the panel under the tray icon.")
                   : QStringLiteral("Each is a section of Tessary's panel, which drops down from its tray icon once "
                                    "a tray shows.");
}

} // namespace Features::Welcome
