#include "Features/Input/Mouse/MouseSettingsModel.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Input/InputSettings.h"

#include <algorithm>

namespace Features::Input {

MouseSettingsModel::MouseSettingsModel(Surroundings surroundings, QObject* parent)
    : QObject(parent), m_surroundings(std::move(surroundings))
{
    const Core::SettingsRules& rules = m_surroundings.defaults.rules();
    m_linearLines = rules.read(InputSettings::linearScrollLines);
    m_clickFilterMilliseconds = rules.read(InputSettings::clickFilterMilliseconds);
    for (const QString& identifier : rules.read(InputSettings::sideButtonsExcludedApps))
        m_excludedApps.append({identifier, m_surroundings.nameOf ? m_surroundings.nameOf(identifier) : identifier});
    m_reloading = true;
    reload();
    m_reloading = false;
}

void MouseSettingsModel::reload()
{
    const Core::SettingsRules& rules = m_surroundings.defaults.rules();
    const bool wasReloading = m_reloading;
    m_reloading = true;
    using S = InputSettings;
    setInvertScroll(rules.read(S::invertMouseScroll));
    setLinearScroll(rules.read(S::linearScroll));
    setSmoothScroll(rules.read(S::smoothScroll));
    m_accelerationOff = rules.read(S::mouseAccelerationOff);
    setSideButtons(rules.read(S::sideButtons));
    setMiddleClick(rules.read(S::threeFingerMiddleClick));
    setShortcutsOn(rules.read(S::buttonShortcutsEnabled));
    setClickFilter(rules.read(S::clickFilter));
    m_reloading = wasReloading;
    emit changed();
}

void MouseSettingsModel::setTapSwitch(bool& member, const Core::Setting<bool>& setting, bool on)
{
    member = on;
    if (!m_reloading) {
        m_surroundings.defaults.rules().write(setting, on);
        if (on && m_surroundings.permitted && !m_surroundings.permitted() && m_surroundings.offerAccess)
            m_surroundings.offerAccess();
        if (m_surroundings.reconcile)
            m_surroundings.reconcile();
        emit changed();
    }
}

void MouseSettingsModel::setInvertScroll(bool on)
{
    setTapSwitch(m_invertScroll, InputSettings::invertMouseScroll, on);
}

void MouseSettingsModel::setLinearScroll(bool on)
{
    setTapSwitch(m_linearScroll, InputSettings::linearScroll, on);
}

void MouseSettingsModel::setSmoothScroll(bool on)
{
    setTapSwitch(m_smoothScroll, InputSettings::smoothScroll, on);
}

void MouseSettingsModel::setSideButtons(bool on)
{
    setTapSwitch(m_sideButtons, InputSettings::sideButtons, on);
}

void MouseSettingsModel::setMiddleClick(bool on)
{
    setTapSwitch(m_middleClick, InputSettings::threeFingerMiddleClick, on);
}

void MouseSettingsModel::setShortcutsOn(bool on)
{
    setTapSwitch(m_shortcutsOn, InputSettings::buttonShortcutsEnabled, on);
}

void MouseSettingsModel::setClickFilter(bool on)
{
    setTapSwitch(m_clickFilter, InputSettings::clickFilter, on);
}

// Pointer acceleration needs no input device: never an offer.
void MouseSettingsModel::setAccelerationOff(bool on)
{
    m_accelerationOff = on;
    m_surroundings.defaults.rules().write(InputSettings::mouseAccelerationOff, on);
    if (m_surroundings.reconcile)
        m_surroundings.reconcile();
    emit changed();
}

void MouseSettingsModel::setLinearLines(int lines)
{
    m_linearLines = lines;
    m_surroundings.defaults.rules().write(InputSettings::linearScrollLines, std::clamp(lines, 1, 10));
    if (m_surroundings.reconcile)
        m_surroundings.reconcile();
    emit changed();
}

void MouseSettingsModel::setClickFilterMilliseconds(int milliseconds)
{
    m_clickFilterMilliseconds = milliseconds;
    m_surroundings.defaults.rules().write(InputSettings::clickFilterMilliseconds, std::clamp(milliseconds, 20, 200));
    if (m_surroundings.reconcile)
        m_surroundings.reconcile();
    emit changed();
}

void MouseSettingsModel::setExcludedApps(const QList<Shell::IgnoredApp>& apps)
{
    m_excludedApps = apps;
    m_surroundings.defaults.rules().write(InputSettings::sideButtonsExcludedApps, Shell::IgnoredApp::identifiers(apps));
    if (m_surroundings.reconcile)
        m_surroundings.reconcile();
    emit changed();
}

void MouseSettingsModel::addExcludedApp(const QString& desktopID)
{
    const QString name = m_surroundings.nameOf ? m_surroundings.nameOf(desktopID) : desktopID;
    if (const std::optional<QList<Shell::IgnoredApp>> apps = Shell::IgnoredApp::added(m_excludedApps, {desktopID, name}))
        setExcludedApps(*apps);
}

std::optional<Core::GlobalShortcut> MouseSettingsModel::shortcut(MouseTrigger trigger) const
{
    const QMap<QString, Core::GlobalShortcut> map = m_surroundings.defaults.shortcutMap(InputSettings::buttonShortcutsKey);
    const auto found = map.constFind(MouseTriggers::name(trigger));
    return found != map.cend() ? std::optional(*found) : std::nullopt;
}

void MouseSettingsModel::setShortcut(MouseTrigger trigger, const std::optional<Core::GlobalShortcut>& shortcut)
{
    QMap<QString, Core::GlobalShortcut> map = m_surroundings.defaults.shortcutMap(InputSettings::buttonShortcutsKey);
    if (shortcut)
        map.insert(MouseTriggers::name(trigger), *shortcut);
    else
        map.remove(MouseTriggers::name(trigger));
    m_surroundings.defaults.setShortcutMap(map, InputSettings::buttonShortcutsKey);
    if (m_surroundings.reconcile)
        m_surroundings.reconcile();
    emit changed();
}

} // namespace Features::Input
