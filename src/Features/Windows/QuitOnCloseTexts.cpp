#include "Features/Windows/QuitOnCloseTexts.h"

namespace Features::Windows {

QString QuitOnCloseTexts::noWindowManager()
{
    return QStringLiteral("Needs a window manager that follows the desktop conventions, and none is running.");
}

QString QuitOnCloseTexts::emptyList(QuitOnClosePolicy::Mode mode)
{
    return mode == QuitOnClosePolicy::Mode::only
        ? QStringLiteral("No apps chosen, so nothing is quit.")
        : QStringLiteral("No exceptions, so every app with a task bar icon quits when its last window closes.");
}

QString QuitOnCloseTexts::watching(int count)
{
    return count == 1 ? QStringLiteral("Watching 1 app now.") : QStringLiteral("Watching %1 apps now.").arg(count);
}

QString QuitOnCloseTexts::footer()
{
    return QStringLiteral(
        "When the last window of a chosen app closes, the app is asked to quit through its own Quit, so anything "
        "unsaved is still asked about; an app that offers no Quit to the desktop is left running. A minimised window "
        "and a window on another desktop count as still open. The file manager, the desktop's panels, Tessary and "
        "apps without a task bar icon are never quit. Apps that keep working with no window, such as a mail app, are "
        "worth leaving out. Needs a window manager that follows the desktop conventions, and only the chosen apps "
        "are watched, each only while it runs.");
}

QStringList QuitOnCloseTexts::labels()
{
    return {title(), switchTitle(), onlyThese(), allExcept(), QStringLiteral("Add Running App"),
            QStringLiteral("Add App…")};
}

} // namespace Features::Windows
