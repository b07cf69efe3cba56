#include "Features/Input/KeyboardCleaningTexts.h"

#include "Core/Shortcuts/GlobalShortcut.h"

namespace Features::Input {

QString KeyboardCleaningTexts::unlockNote(int seconds)
{
    return QStringLiteral("Unlocks itself after %1 seconds").arg(seconds);
}

QString KeyboardCleaningTexts::timeRemaining(int seconds)
{
    const int left = seconds < 1 ? 0 : seconds;
    return QStringLiteral("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
}

QString KeyboardCleaningTexts::exitHint(const std::optional<Core::GlobalShortcut>& shortcut)
{
    static const QString always = QStringLiteral("Quitting Tessary always restores the keyboard.");
    if (!shortcut)
        return always;
    return shortcut->displayString() + QStringLiteral(" also unlocks. ") + always;
}

QString KeyboardCleaningTexts::refusedTitle()
{
    return QStringLiteral("Tessary still cannot block the keyboard");
}

QString KeyboardCleaningTexts::refusedText(const QString& programPath)
{
    return QStringLiteral("Cleaning mode switches off every key, and Linux only allows that to a program that may "
                          "read the keyboards and make virtual input devices.\n\n"
                          "Run scripts/grant-input-access from Tessary's source folder once: it gives that access "
                          "to the session at this computer. Then start cleaning again. This copy of Tessary is:\n\n")
        + programPath;
}

} // namespace Features::Input
