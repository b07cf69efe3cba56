#pragma once

#include "Core/Settings/Rules.h"

#include <QList>
#include <QMap>

namespace Features::Input {

// The keyboard, click and mouse changes' keys, declared once. Texts are held
// as stored so any change of a stored text counts as a change.
class InputSettings {
public:
    // Keys and clicks.
    static const Core::Setting<bool> keyDebounce;
    static const Core::Setting<int> keyDebounceMilliseconds;
    static const Core::Setting<QList<qint64>> keyDebounceKeys;
    static const Core::Setting<bool> superKey;
    static const Core::Setting<QString> superKeySource;
    static const Core::Setting<QString> superKeyModifiers;
    static const Core::Setting<bool> superKeyTapSendsEscape;
    static const Core::Setting<bool> quitProtection;
    static const Core::Setting<QString> quitProtectionMode;
    static const Core::Setting<double> quitProtectionHoldSeconds;
    static const Core::Setting<bool> quitProtectionGuardsClose;
    static const Core::Setting<bool> quitProtectionOnlyListed;
    static const Core::Setting<QStringList> quitProtectionApps;
    static const Core::Setting<bool> fileManagerCutPaste;
    static const Core::Setting<bool> taskBarClicks;
    static const Core::Setting<QString> taskBarClickAction;
    static const Core::Setting<bool> maximiseButtonFills;
    static const Core::Setting<QStringList> maximiseButtonExcludedApps;
    // Keyboards' own mappings before the Caps Lock mapping; nothing
    // persists on this desktop, so it only ever loses stale entries.
    static inline const QString savedKeyMappingKey = QStringLiteral("input.savedKeyMapping");

    // Mouse.
    static const Core::Setting<bool> invertMouseScroll;
    static const Core::Setting<bool> linearScroll;
    static const Core::Setting<int> linearScrollLines;
    static const Core::Setting<bool> smoothScroll;
    static const Core::Setting<bool> mouseAccelerationOff;
    static const Core::Setting<bool> sideButtons;
    static const Core::Setting<QStringList> sideButtonsExcludedApps;
    static const Core::Setting<bool> threeFingerMiddleClick;
    static const Core::Setting<bool> buttonShortcutsEnabled;
    static inline const QString buttonShortcutsKey = QStringLiteral("input.buttonShortcuts");
    static const Core::Setting<bool> clickFilter;
    static const Core::Setting<int> clickFilterMilliseconds;
    // Where an older build kept each mouse's own acceleration, by
    // vendor:product:name (-1 where it had none): read once, into the
    // system-state record.
    static const Core::Setting<QMap<QString, int>> savedMouseLinearScaling;

    // Keyboard cleaning: its toggle shortcut (also the way out while the
    // keyboard is locked), how long it lasts and whether media keys work.
    static inline const QString keyboardCleaningShortcutKey = QStringLiteral("keyboardCleaning.shortcut");
    static inline const QString keyboardCleaningShortcutOwner = QStringLiteral("keyboardCleaningShortcut");
    static const Core::Setting<double> keyboardCleaningTimeout;
    static const Core::Setting<bool> keyboardCleaningBlocksMediaKeys;
    // Set once the first refusal to lock the keyboard offered device access.
    static const Core::Setting<bool> hasRequestedAccessibility;

    // The badge naming a newly selected input source.
    static const Core::Setting<bool> inputSourceShowsHUD;

    // The six keyboard and click switches, in the order they are read.
    static QList<Core::Setting<bool>> keyboardSwitches();
    // The eight mouse switches, in the order they are switched off.
    static QList<Core::Setting<bool>> mouseSwitches();
    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::Input
