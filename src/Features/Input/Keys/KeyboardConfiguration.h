#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Core {
class SettingsRules;
}

namespace Features::Input {

// What the keyboard and click settings read now, with the device access;
// applying compares it with what was applied last.
struct KeyboardConfiguration {
    bool debounce = false;
    int debounceMilliseconds = 30;
    QList<qint64> debounceKeys;
    bool superKey = false;
    QString superSource;
    QString superModifiers;
    bool superEscape = false;
    bool quit = false;
    QString quitMode;
    double quitSeconds = 0.6;
    bool quitClose = false;
    bool quitOnly = false;
    QStringList quitApps;
    bool fileManagerCutPaste = false;
    bool taskBarClicks = false;
    QString taskBarClickAction;
    bool maximiseButtonFills = false;
    QStringList maximiseButtonExcludedApps;
    bool trusted = false;

    static KeyboardConfiguration read(const Core::SettingsRules& rules, bool trusted);

    bool operator==(const KeyboardConfiguration&) const = default;
};

} // namespace Features::Input
