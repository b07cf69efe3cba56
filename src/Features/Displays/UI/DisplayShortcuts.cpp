#include "Features/Displays/UI/DisplayShortcuts.h"

#include "Base/Log/Log.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Displays/DisplayBrightnessService.h"
#include "Features/Displays/DisplayLevels.h"
#include "Features/Displays/DisplayPowerService.h"
#include "Features/Displays/DisplaysSettings.h"
#include "UI/Overlays/HUD.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace Features::Displays {

DisplayShortcuts::DisplayShortcuts(Core::ShortcutRegistry& registry, DisplaysSettings& settings,
                                   DisplayBrightnessService& brightness, DisplayPowerService& power, UI::HUD& hud)
    : m_registry(registry)
    , m_settings(settings)
    , m_brightness(brightness)
    , m_power(power)
    , m_hud(hud)
{
}

void DisplayShortcuts::registerShortcuts()
{
    const struct {
        const QString& key;
        QString owner;
        const char* unavailable;
        std::function<void()> handler;
    } shortcuts[] = {
        {DisplaysSettings::Declared::brightnessUpShortcut, DisplaysSettings::Declared::brightnessUpOwner,
         "{} is unavailable; brightness has no shortcut", [this] { step(true); }},
        {DisplaysSettings::Declared::brightnessDownShortcut, DisplaysSettings::Declared::brightnessDownOwner,
         "{} is unavailable; brightness has no shortcut", [this] { step(false); }},
        {DisplaysSettings::Declared::allOnShortcut, DisplaysSettings::Declared::allOnOwner,
         "{} is unavailable; displays have no shortcut", [this] { turnAllDisplaysOn(); }},
    };
    for (const auto& shortcut : shortcuts) {
        m_registry.release(shortcut.owner);
        const std::optional<Core::GlobalShortcut> bound = m_settings.defaults().shortcut(shortcut.key);
        if (bound && !m_registry.registerShortcut(*bound, shortcut.owner, shortcut.handler))
            Base::Log::shortcut().error(shortcut.unavailable, Base::pub(bound->displayString()));
    }
}

void DisplayShortcuts::step(bool up)
{
    if (m_brightness.displays().isEmpty())
        m_brightness.refresh();
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const std::optional<uint32_t> pointerOn = screen ? m_brightness.displayOn(screen->name()) : std::nullopt;
    const std::optional<Display> display = DisplayLevels::underPointer(m_brightness.displays(), pointerOn);
    if (!display)
        return;
    const bool steppable = display->brightness
        && (display->control == Display::Control::builtIn || display->control == Display::Control::ddc
            || (display->control == Display::Control::software && m_brightness.isRunning()));
    if (!steppable) {
        m_hud.show(display->name + QStringLiteral(" cannot be adjusted from here"),
                   QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
        return;
    }
    const double level = DisplayLevels::stepped(*display->brightness, m_settings.brightnessStep(), up);
    m_brightness.setBrightness(level, display->id);
    m_hud.show(display->name + QStringLiteral("  ") + QString::number(std::lround(level * 100)) + u'%',
               up ? QStringLiteral("sun.max.fill") : QStringLiteral("sun.min.fill"), UI::HUD::primaryTint());
}

void DisplayShortcuts::turnAllDisplaysOn()
{
    if (m_power.off().isEmpty()) {
        m_hud.show(QStringLiteral("No display is off"), QStringLiteral("display"), UI::HUD::primaryTint());
        return;
    }
    m_power.turnAllOn();
    m_hud.show(QStringLiteral("Displays back on"), QStringLiteral("display"), UI::HUD::primaryTint());
}

} // namespace Features::Displays
