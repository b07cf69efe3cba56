#include "Features/Input/Cleaning/KeyboardCleaningService.h"

#include "Base/Log/Log.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/Cleaning/KeyboardEventBlocker.h"

#include <algorithm>
#include <cmath>

namespace Features::Input {

KeyboardCleaningService::KeyboardCleaningService(Core::Defaults& defaults, Core::ShortcutRegistry& registry,
                                                 KeyboardEventBlocker& blocker, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_registry(registry), m_blocker(blocker)
{
    m_countdown.setInterval(1000);
    m_countdown.setTimerType(Qt::PreciseTimer);
    connect(&m_countdown, &QTimer::timeout, this, &KeyboardCleaningService::tick);
    m_blocker.onExitRequested = [this] { stop(); };
}

KeyboardCleaningService::~KeyboardCleaningService()
{
    m_blocker.onExitRequested = {};
    if (m_shortcutID)
        m_registry.unregister(*m_shortcutID);
}

int KeyboardCleaningService::timeoutSeconds(double stored)
{
    if (!(stored > 0))
        return 90;
    return int(std::trunc(std::clamp(stored, 15.0, 600.0)));
}

void KeyboardCleaningService::start()
{
    if (m_active)
        return;
    m_blocker.setExitShortcut(m_defaults.shortcut(InputSettings::keyboardCleaningShortcutKey));
    m_blocker.setBlocksMediaKeys(m_defaults.rules().read(InputSettings::keyboardCleaningBlocksMediaKeys));
    if (const std::optional<KeyboardEventBlocker::StartFailure> failure = m_blocker.start()) {
        Base::Log::keyboard().error("Could not block the keyboard: {}", Base::pub(KeyboardEventBlocker::nameOf(*failure)));
        promptForAccess();
        return;
    }
    m_blockedKeyCount = 0;
    m_secondsRemaining = timeoutSeconds(m_defaults.rules().read(InputSettings::keyboardCleaningTimeout));
    m_active = true;
    emit changed();
    if (m_surroundings.showOverlay)
        m_surroundings.showOverlay();
    m_countdown.start();
}

bool KeyboardCleaningService::hasDeviceAccess() const
{
    return m_blocker.isPermitted();
}

void KeyboardCleaningService::stop()
{
    if (!m_active)
        return;
    m_countdown.stop();
    m_blocker.stop();
    if (m_surroundings.hideOverlay)
        m_surroundings.hideOverlay();
    m_active = false;
    emit changed();
}

void KeyboardCleaningService::toggle()
{
    if (m_active)
        stop();
    else
        start();
}

void KeyboardCleaningService::tick()
{
    if (!m_active)
        return;
    m_blockedKeyCount = m_blocker.blockedKeyCount();
    --m_secondsRemaining;
    emit changed();
    if (m_secondsRemaining < 1) {
        Base::Log::keyboard().notice("Cleaning mode timed out; restoring the keyboard");
        stop();
    }
}

void KeyboardCleaningService::registerShortcut()
{
    if (m_shortcutID)
        m_registry.unregister(*m_shortcutID);
    m_shortcutID.reset();
    const std::optional<Core::GlobalShortcut> shortcut = m_defaults.shortcut(InputSettings::keyboardCleaningShortcutKey);
    if (!shortcut)
        return;
    m_shortcutID = m_registry.registerShortcut(*shortcut, InputSettings::keyboardCleaningShortcutOwner,
                                               [this] { toggle(); });
    if (!m_shortcutID)
        Base::Log::keyboard().error("{} is unavailable for keyboard cleaning", Base::pub(shortcut->displayString()));
}

// Linux has no prompt of its own: the first time the offer names the
// script that gives access, every later time an alert explains it.
void KeyboardCleaningService::promptForAccess()
{
    Core::SettingsRules& rules = m_defaults.rules();
    if (!rules.read(InputSettings::hasRequestedAccessibility)) {
        rules.write(InputSettings::hasRequestedAccessibility, true);
        if (m_surroundings.offerAccess)
            m_surroundings.offerAccess();
        return;
    }
    if (m_surroundings.explainAccess)
        m_surroundings.explainAccess();
}

} // namespace Features::Input
