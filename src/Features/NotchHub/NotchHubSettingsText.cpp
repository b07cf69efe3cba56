#include "Features/NotchHub/NotchHubSettingsText.h"

#include "Features/NotchHub/NotchHubPicks.h"

namespace Features::NotchHub {

QStringList NotchHubSettingsText::labels()
{
    return {QStringLiteral("Show the notch hub"), QStringLiteral("Hide it while an app fills the screen"),
            QStringLiteral("Show volume, brightness and microphone changes in it"), QStringLiteral("Switches in the hub"),
            header()};
}

QString NotchHubSettingsText::footer(const NotchSpaceStatus& status, const QStringList& missing)
{
    QString text = QStringLiteral("A pill at the top of the screen, below a top panel where there is one. Rest the pointer "
                                  "on it to see timers, keep awake and the Shelf; drop files on it to put them on the "
                                  "Shelf. ")
                   + QStringLiteral("Up to ") + QString::number(NotchHubPicks::mostPicks) + QStringLiteral(" switches from Controls.");
    switch (status.kind) {
    case NotchSpaceStatus::Kind::notStarted:
        if (!missing.isEmpty())
            text += QStringLiteral(" Without an X11 display it cannot stay above other windows, so it may hide in "
                                   "full-screen apps.");
        break;
    case NotchSpaceStatus::Kind::fallback:
        text += QStringLiteral(" The X server did not keep it above every other window, so it may hide in full-screen apps.");
        break;
    case NotchSpaceStatus::Kind::privateSpace:
        break;
    }
    return text;
}

} // namespace Features::NotchHub
