#include "Features/Input/Keys/KeyboardInputSettingsModel.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/Keys/KeyNames.h"

#include <algorithm>

namespace Features::Input {

namespace {

// A stored name among `names`, exactly; anything else is the first.
QString keyboardModelCase(const QString& stored, const QStringList& names)
{
    return names.contains(stored) ? stored : names.first();
}

const QStringList keyboardModelSources{QStringLiteral("capsLock"), QStringLiteral("rightCommand"),
                                       QStringLiteral("rightOption")};
const QStringList keyboardModelModifiers{QStringLiteral("controlOptionCommand"), QStringLiteral("hyper")};
const QStringList keyboardModelQuitModes{QStringLiteral("hold"), QStringLiteral("twice")};
const QStringList keyboardModelDockActions{QStringLiteral("minimize"), QStringLiteral("hide"), QStringLiteral("cycle")};

} // namespace

KeyboardInputSettingsModel::KeyboardInputSettingsModel(Surroundings surroundings, QObject* parent)
    : QObject(parent), m_surroundings(std::move(surroundings))
{
    const Core::SettingsRules& rules = m_surroundings.rules;
    using S = InputSettings;
    m_debounce = rules.read(S::keyDebounce);
    m_debounceMilliseconds = rules.read(S::keyDebounceMilliseconds);
    m_debounceKeys = KeyNames::text(rules.read(S::keyDebounceKeys));
    m_superKey = rules.read(S::superKey);
    m_superSource = keyboardModelCase(rules.read(S::superKeySource), keyboardModelSources);
    m_superModifiers = keyboardModelCase(rules.read(S::superKeyModifiers), keyboardModelModifiers);
    m_superEscape = rules.read(S::superKeyTapSendsEscape);
    m_quit = rules.read(S::quitProtection);
    m_quitMode = keyboardModelCase(rules.read(S::quitProtectionMode), keyboardModelQuitModes);
    m_quitSeconds = rules.read(S::quitProtectionHoldSeconds);
    m_quitClose = rules.read(S::quitProtectionGuardsClose);
    m_quitOnlyListed = rules.read(S::quitProtectionOnlyListed);
    m_quitApps = appsOf(rules.read(S::quitProtectionApps));
    m_cutPaste = rules.read(S::fileManagerCutPaste);
    m_dock = rules.read(S::taskBarClicks);
    m_dockAction = keyboardModelCase(rules.read(S::taskBarClickAction), keyboardModelDockActions);
    m_green = rules.read(S::maximiseButtonFills);
    m_greenExcluded = appsOf(rules.read(S::maximiseButtonExcludedApps));
}

QList<Shell::IgnoredApp> KeyboardInputSettingsModel::appsOf(const QStringList& identifiers) const
{
    QList<Shell::IgnoredApp> apps;
    for (const QString& identifier : identifiers)
        apps.append({identifier, m_surroundings.nameOf ? m_surroundings.nameOf(identifier) : identifier});
    return apps;
}

// The six switches: stored, access offered when switched on without it, then applied.
#define TESSARY_KEYBOARD_SWITCH(setter, member, setting)                            \
    void KeyboardInputSettingsModel::setter(bool on)                                \
    {                                                                               \
        member = on;                                                                \
        if (!m_reloading) {                                                         \
            m_surroundings.rules.write(InputSettings::setting, on);                 \
            if (on && m_surroundings.permitted && !m_surroundings.permitted()       \
                && m_surroundings.offerAccess)                                      \
                m_surroundings.offerAccess();                                       \
            if (m_surroundings.reconcile)                                           \
                m_surroundings.reconcile();                                         \
        }                                                                           \
        emit changed();                                                             \
    }
TESSARY_KEYBOARD_SWITCH(setDebounce, m_debounce, keyDebounce)
TESSARY_KEYBOARD_SWITCH(setSuperKey, m_superKey, superKey)
TESSARY_KEYBOARD_SWITCH(setQuit, m_quit, quitProtection)
TESSARY_KEYBOARD_SWITCH(setCutPaste, m_cutPaste, fileManagerCutPaste)
TESSARY_KEYBOARD_SWITCH(setDock, m_dock, taskBarClicks)
TESSARY_KEYBOARD_SWITCH(setGreen, m_green, maximiseButtonFills)
#undef TESSARY_KEYBOARD_SWITCH

// The options: stored as the store keeps them, then applied; never an offer.
#define TESSARY_KEYBOARD_OPTION(setter, type, member, setting, stored) \
    void KeyboardInputSettingsModel::setter(type value)                \
    {                                                                  \
        member = value;                                                \
        m_surroundings.rules.write(InputSettings::setting, stored);    \
        if (m_surroundings.reconcile)                                  \
            m_surroundings.reconcile();                                \
        emit changed();                                                \
    }
TESSARY_KEYBOARD_OPTION(setDebounceMilliseconds, int, m_debounceMilliseconds, keyDebounceMilliseconds,
                        std::clamp(value, 10, 100))
TESSARY_KEYBOARD_OPTION(setDebounceKeys, const QString&, m_debounceKeys, keyDebounceKeys, KeyNames::codes(value))
TESSARY_KEYBOARD_OPTION(setSuperSource, const QString&, m_superSource, superKeySource, value)
TESSARY_KEYBOARD_OPTION(setSuperModifiers, const QString&, m_superModifiers, superKeyModifiers, value)
TESSARY_KEYBOARD_OPTION(setSuperEscape, bool, m_superEscape, superKeyTapSendsEscape, value)
TESSARY_KEYBOARD_OPTION(setQuitMode, const QString&, m_quitMode, quitProtectionMode, value)
TESSARY_KEYBOARD_OPTION(setQuitSeconds, double, m_quitSeconds, quitProtectionHoldSeconds, std::clamp(value, 0.3, 2.0))
TESSARY_KEYBOARD_OPTION(setQuitClose, bool, m_quitClose, quitProtectionGuardsClose, value)
TESSARY_KEYBOARD_OPTION(setQuitOnlyListed, bool, m_quitOnlyListed, quitProtectionOnlyListed, value)
TESSARY_KEYBOARD_OPTION(setQuitApps, const QList<Shell::IgnoredApp>&, m_quitApps, quitProtectionApps,
                        Shell::IgnoredApp::identifiers(value))
TESSARY_KEYBOARD_OPTION(setDockAction, const QString&, m_dockAction, taskBarClickAction, value)
#undef TESSARY_KEYBOARD_OPTION

void KeyboardInputSettingsModel::turnOffAll()
{
    if (m_surroundings.turnOffAllInputChanges)
        m_surroundings.turnOffAllInputChanges();
    m_reloading = true;
    setDebounce(false);
    setSuperKey(false);
    setQuit(false);
    setCutPaste(false);
    setDock(false);
    setGreen(false);
    m_reloading = false;
}

} // namespace Features::Input
