#include "Features/QuickActions/QuickActionService.h"

#include "Base/Log/Log.h"
#include "Base/Result.h"
#include "Platform/Desktop/Session/SessionActions.h"
#include "Platform/Displays/DisplaySleep.h"
#include "Platform/ServiceSilence.h"

#include <QPointer>

namespace Features::QuickActions {

namespace {

const QString notAvailableHere = QStringLiteral("Not available on this computer");
const QString appearanceFailure = QStringLiteral("Could not switch the appearance.");
const QString desktopIconsFailure = QStringLiteral("Could not write the desktop preference.");
const QString noScreenLock = QStringLiteral("No screen lock on this desktop");
const QString hiddenFilesFailure = QStringLiteral("Could not write the file manager's preference.");

} // namespace

QuickActionService::QuickActionService(DesktopSwitches switches, Platform::SessionActions& session,
                                       Platform::DisplaySleep& displaySleep, QObject* parent)
    : QObject(parent), m_switches(std::move(switches)), m_session(session), m_displaySleep(displaySleep)
{
}

void QuickActionService::refresh()
{
    QHash<QuickAction, bool> states;
    if (const std::optional<bool> dark = m_switches.isDark())
        states.insert(QuickAction::darkMode, *dark);
    if (const std::optional<bool> hidden = m_switches.showsHiddenFiles())
        states.insert(QuickAction::hiddenFiles, *hidden);
    if (const std::optional<bool> icons = m_switches.showsDesktopIcons())
        states.insert(QuickAction::desktopIcons, *icons);
    if (hasKeyboardLight() && m_keyboardLight.level) {
        const std::optional<double> level = m_keyboardLight.level();
        states.insert(QuickAction::keyboardLight, level && *level > 0.005);
    }
    bool changedNow = false;
    if (states != m_states) {
        m_states = std::move(states);
        changedNow = true;
    }
    const std::optional<QString> eject = countedEjectRequirement();
    if (eject != m_ejectRequirement) {
        m_ejectRequirement = eject;
        changedNow = true;
    }
    const std::optional<QString> light = keyboardLightRequirement();
    if (light != m_keyboardLightRequirement) {
        m_keyboardLightRequirement = light;
        changedNow = true;
    }
    if (changedNow)
        emit changed();
    checkLock();
}

void QuickActionService::checkLock()
{
    if (m_checkingLock)
        return;
    m_checkingLock = true;
    QPointer<QuickActionService> alive(this);
    m_session.checkLock([this, alive](bool offered) {
        if (!alive)
            return;
        m_checkingLock = false;
        if (m_lockOffered == offered)
            return;
        m_lockOffered = offered;
        emit changed();
    });
}

bool QuickActionService::hasKeyboardLight() const
{
    return m_keyboardLight.toggle && m_keyboardLight.isAvailable && m_keyboardLight.isAvailable();
}

std::optional<QString> QuickActionService::keyboardLightRequirement() const
{
    if (hasKeyboardLight())
        return std::nullopt;
    if (m_keyboardLight.unanswered) {
        if (std::optional<QString> unanswered = m_keyboardLight.unanswered())
            return unanswered;
    }
    return notAvailableHere;
}

std::optional<QString> QuickActionService::countedEjectRequirement() const
{
    if (!m_volumes.ejectableCount)
        return QStringLiteral("Not available");
    if (m_volumes.ejectableCount() == 0)
        return QStringLiteral("Nothing to eject");
    return std::nullopt;
}

std::optional<QString> QuickActionService::requirement(QuickAction action) const
{
    switch (action) {
    case QuickAction::darkMode:
        return m_switches.isDark() ? std::nullopt : std::optional(notAvailableHere);
    case QuickAction::hiddenFiles:
        return m_switches.showsHiddenFiles() ? std::nullopt : std::optional(notAvailableHere);
    case QuickAction::desktopIcons:
        return m_switches.showsDesktopIcons() ? std::nullopt : std::optional(notAvailableHere);
    case QuickAction::fixedSpaces:
        return notAvailableHere;
    case QuickAction::keyboardLight:
        return keyboardLightRequirement();
    case QuickAction::ejectAll:
        return countedEjectRequirement();
    case QuickAction::lockScreen:
        return m_lockOffered == false ? std::optional(noScreenLock) : std::nullopt;
    case QuickAction::sleepMac:
    case QuickAction::sleepDisplay:
    case QuickAction::screenSaver:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> QuickActionService::displayedRequirement(QuickAction action) const
{
    return action == QuickAction::ejectAll ? m_ejectRequirement : requirement(action);
}

void QuickActionService::perform(QuickAction action)
{
    if (requirement(action))
        return;
    if (m_lastError) {
        m_lastError.reset();
        emit changed();
    }
    Base::Log::quickActions().notice("{}", Base::pub(QuickActions::rawValue(action)));
    switch (action) {
    case QuickAction::darkMode:
        if (m_switches.switchesDarkLater()) {
            const bool dark = !m_switches.isDark().value_or(false);
            request([this, dark](auto done) { m_switches.setDarkLater(dark, std::move(done)); }, appearanceFailure, true);
            return;
        }
        if (const Base::Result<void> switched = m_switches.setDark(!m_switches.isDark().value_or(false)); !switched)
            fail(appearanceFailure, QStringLiteral("dark mode: ") + switched.error());
        refresh();
        return;
    case QuickAction::hiddenFiles:
        if (const Base::Result<void> written =
                m_switches.setShowsHiddenFiles(!m_states.value(QuickAction::hiddenFiles, false));
            !written)
            fail(hiddenFilesFailure, written.error());
        refresh();
        return;
    case QuickAction::desktopIcons:
        if (const Base::Result<void> written = m_switches.setShowsDesktopIcons(!m_switches.showsDesktopIcons().value_or(true));
            !written)
            fail(desktopIconsFailure, written.error());
        refresh();
        return;
    case QuickAction::keyboardLight:
        m_keyboardLight.toggle();
        refresh();
        return;
    case QuickAction::lockScreen:
        request([this](auto done) { m_session.lockScreen(std::move(done)); },
                QStringLiteral("This desktop does not offer a way to lock the screen from here."), false);
        return;
    case QuickAction::sleepMac:
        request([this](auto done) { m_session.suspend(std::move(done)); },
                QStringLiteral("Could not put this computer to sleep."), true);
        return;
    case QuickAction::sleepDisplay:
        request([this](auto done) { m_displaySleep.sleepWhenReleased(std::move(done)); },
                QStringLiteral("Could not put the display to sleep."), true);
        return;
    case QuickAction::screenSaver:
        request([this](auto done) { m_session.startScreenSaver(std::move(done)); },
                QStringLiteral("Could not start the screen saver."), false);
        return;
    case QuickAction::ejectAll:
        if (m_volumes.ejectAll)
            m_volumes.ejectAll();
        return;
    case QuickAction::fixedSpaces:
        return;
    }
}

void QuickActionService::xfceWriteRefused(const QString& channel, const QString& property, const QString& why)
{
    const std::optional<DesktopSwitches::XfceSwitch> written = DesktopSwitches::xfceSwitchOf(channel, property);
    if (!written)
        return;
    // A daemon that did not answer is named, as a session request's is.
    const auto said = [&why](const QString& failure) {
        return Platform::ServiceSilence::isSentence(why) ? why : failure;
    };
    switch (*written) {
    case DesktopSwitches::XfceSwitch::theme:
        fail(said(appearanceFailure), QStringLiteral("dark mode: ") + why);
        break;
    case DesktopSwitches::XfceSwitch::desktopIcons:
        fail(said(desktopIconsFailure), why);
        break;
    case DesktopSwitches::XfceSwitch::hiddenFiles:
        fail(said(hiddenFilesFailure), why);
        break;
    }
    refresh();
}

void QuickActionService::request(const std::function<void(std::function<void(Base::Result<void>)>)>& send,
                                 const QString& failureText, bool busy)
{
    if (busy)
        setBusy(true);
    QPointer<QuickActionService> alive(this);
    send([this, alive, failureText, busy](Base::Result<void> result) {
        if (!alive)
            return;
        if (busy)
            setBusy(false);
        // A service that did not answer is named rather than the action
        // said to be missing.
        if (!result)
            fail(Platform::ServiceSilence::isSentence(result.error()) ? result.error() : failureText, result.error());
        refresh();
    });
}

void QuickActionService::fail(const QString& sentence, const QString& detail)
{
    Base::Log::quickActions().error("{} failed: {}", Base::pub(sentence), Base::pub(detail));
    m_lastError = sentence;
    emit changed();
    emit failed(sentence);
}

void QuickActionService::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

} // namespace Features::QuickActions
