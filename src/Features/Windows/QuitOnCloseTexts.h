#pragma once

#include "Features/Windows/QuitOnClosePolicy.h"

#include <QString>
#include <QStringList>

namespace Features::Windows {

// What the quit-on-close section says.
class QuitOnCloseTexts {
public:
    static QString title() { return QStringLiteral("Quit on close"); }
    static QString switchTitle() { return QStringLiteral("Quit apps when their last window closes"); }
    static QString noWindowManager();
    static QString onlyThese() { return QStringLiteral("Only these apps"); }
    static QString allExcept() { return QStringLiteral("Every app except these"); }
    // The line under an empty list.
    static QString emptyList(QuitOnClosePolicy::Mode mode);
    // "Watching 1 app now." and the plural for any other count, none too.
    static QString watching(int count);
    static QString footer();
    // The words the settings search finds the section by.
    static QStringList labels();
};

} // namespace Features::Windows
