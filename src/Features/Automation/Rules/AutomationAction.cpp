#include "Features/Automation/Rules/AutomationAction.h"

#include <array>

namespace Features::Automation {

namespace {

constexpr std::array<AutomationKindRow, 22> automationActionKindRows{{
    {"setOutputVolume", "Set the volume"},
    {"setAppVolume", "Set an app's volume"},
    {"setOutputDevice", "Choose the sound output"},
    {"muteMicrophone", "Mute or unmute the microphone"},
    {"connectVPN", "Connect a VPN"},
    {"disconnectVPN", "Disconnect a VPN"},
    {"keepAwake", "Keep the computer awake"},
    {"allowSleep", "Let the computer sleep"},
    {"setBrightness", "Set the brightness"},
    {"darkMode", "Dark or light mode"},
    {"applyLayout", "Apply a window layout"},
    {"openApp", "Open an app"},
    {"runScript", "Run a script"},
    {"notify", "Show a notification"},
    {"menuBarIcons", "Show or hide tray icons"},
    {"wait", "Wait"},
    {"runScriptForResult", "Run a script and wait for its result"},
    {"copyResult", "Copy the result"},
    {"showResultLarge", "Show the result in Large Type"},
    {"showResultHUD", "Show the result in the HUD"},
    {"openResultLink", "Open the result as a link"},
    {"pasteResult", "Paste the result into the app in front"},
}};

QString automationActionOr(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

} // namespace

std::span<const AutomationKindRow> AutomationActionCases::kindRows()
{
    return automationActionKindRows;
}

AutomationAction AutomationAction::initial(Kind kind)
{
    switch (kind) {
    case Kind::setOutputVolume: return SetOutputVolume{50};
    case Kind::setAppVolume: return SetAppVolume{QString(), QString(), 50};
    case Kind::setOutputDevice: return SetOutputDevice{};
    case Kind::muteMicrophone: return MuteMicrophone{true};
    case Kind::connectVPN: return ConnectVPN{};
    case Kind::disconnectVPN: return DisconnectVPN{};
    case Kind::keepAwake: return KeepAwake{60};
    case Kind::allowSleep: return AllowSleep{};
    case Kind::setBrightness: return SetBrightness{50};
    case Kind::darkMode: return DarkMode{true};
    case Kind::applyLayout: return ApplyLayout{QUuid::createUuid(), QString()};
    case Kind::openApp: return OpenApp{};
    case Kind::runScript: return RunScript{};
    case Kind::notify: return Notify{};
    case Kind::menuBarIcons: return MenuBarIcons{true};
    case Kind::wait: return Wait{3};
    case Kind::runScriptForResult: return RunScriptForResult{};
    case Kind::copyResult: return CopyResult{};
    case Kind::showResultLarge: return ShowResultLarge{};
    case Kind::showResultHUD: return ShowResultHUD{};
    case Kind::openResultLink: return OpenResultLink{};
    case Kind::pasteResult: return PasteResult{};
    }
    return AllowSleep{};
}

bool AutomationAction::usesResult() const
{
    switch (kind()) {
    case Kind::copyResult:
    case Kind::showResultLarge:
    case Kind::showResultHUD:
    case Kind::openResultLink:
    case Kind::pasteResult: return true;
    default: return false;
    }
}

QString AutomationAction::summary() const
{
    return std::visit(
        [](const auto& c) -> QString {
            using Case = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<Case, SetOutputVolume>)
                return QStringLiteral("Set the volume to %1%").arg(c.percent);
            else if constexpr (std::is_same_v<Case, SetAppVolume>)
                return QStringLiteral("Set ") + automationActionOr(c.name, "an app") + QStringLiteral(" to %1%").arg(c.percent);
            else if constexpr (std::is_same_v<Case, SetOutputDevice>)
                return QStringLiteral("Play sound through ") + automationActionOr(c.name, "a device");
            else if constexpr (std::is_same_v<Case, MuteMicrophone>)
                return c.mute ? QStringLiteral("Mute the microphone") : QStringLiteral("Unmute the microphone");
            else if constexpr (std::is_same_v<Case, ConnectVPN>)
                return QStringLiteral("Connect ") + automationActionOr(c.name, "a VPN");
            else if constexpr (std::is_same_v<Case, DisconnectVPN>)
                return QStringLiteral("Disconnect ") + automationActionOr(c.name, "a VPN");
            else if constexpr (std::is_same_v<Case, KeepAwake>)
                return c.minutes ? QStringLiteral("Keep the computer awake for %1 minutes").arg(*c.minutes)
                                 : QStringLiteral("Keep the computer awake");
            else if constexpr (std::is_same_v<Case, AllowSleep>)
                return QStringLiteral("Let the computer sleep");
            else if constexpr (std::is_same_v<Case, SetBrightness>)
                return QStringLiteral("Set the brightness to %1%").arg(c.percent);
            else if constexpr (std::is_same_v<Case, DarkMode>)
                return c.dark ? QStringLiteral("Switch to dark mode") : QStringLiteral("Switch to light mode");
            else if constexpr (std::is_same_v<Case, ApplyLayout>)
                return QStringLiteral("Apply the ") + automationActionOr(c.name, "chosen") + QStringLiteral(" layout");
            else if constexpr (std::is_same_v<Case, OpenApp>)
                return QStringLiteral("Open ") + automationActionOr(c.name, "an app");
            else if constexpr (std::is_same_v<Case, RunScript>)
                return QStringLiteral("Run ") + automationActionOr(c.file, "a script")
                       + (c.arguments.isEmpty() ? QString() : QStringLiteral(" ") + c.arguments);
            else if constexpr (std::is_same_v<Case, Notify>)
                return QStringLiteral("Notify: ") + automationActionOr(c.title, "untitled");
            else if constexpr (std::is_same_v<Case, MenuBarIcons>)
                return c.show ? QStringLiteral("Show hidden tray icons") : QStringLiteral("Hide tray icons");
            else if constexpr (std::is_same_v<Case, Wait>)
                return QStringLiteral("Wait %1 seconds").arg(c.seconds);
            else if constexpr (std::is_same_v<Case, RunScriptForResult>)
                return QStringLiteral("Run ") + automationActionOr(c.file, "a script") + QStringLiteral(" and wait for its result");
            else if constexpr (std::is_same_v<Case, CopyResult>)
                return QStringLiteral("Copy the result");
            else if constexpr (std::is_same_v<Case, ShowResultLarge>)
                return QStringLiteral("Show the result in Large Type");
            else if constexpr (std::is_same_v<Case, ShowResultHUD>)
                return QStringLiteral("Show the result in the HUD");
            else if constexpr (std::is_same_v<Case, OpenResultLink>)
                return QStringLiteral("Open the result as a link");
            else
                return QStringLiteral("Paste the result into the app in front");
        },
        value);
}

} // namespace Features::Automation
