#include "Features/Input/Cleaning/KeyboardCleaningTexts.h"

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

QString KeyboardCleaningTexts::refusedText(const QString& helper)
{
    return QStringLiteral("Cleaning mode switches off every key, and Linux only allows that to a program that may "
                          "read the keyboards and make virtual input devices.\n\n"
                          "Run this once in a terminal: it gives that access to the session at this computer, after "
                          "asking. Then start cleaning again. Settings, Permissions has it too.\n\n")
        + helper;
}

} // namespace Features::Input
