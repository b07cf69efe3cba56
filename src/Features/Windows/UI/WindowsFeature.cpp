#include "Features/Windows/UI/WindowsFeature.h"

#include "Core/Services/CoreServices.h"
#include "Features/Windows/WindowService.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"

#include <QCoreApplication>

namespace Features::Windows {

WindowsFeature::WindowsFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
{
}

WindowsFeature::~WindowsFeature() = default;

void WindowsFeature::install(UI::FeatureContext& context)
{
    m_service = std::make_unique<WindowService>(WindowService::Dependencies{
        m_defaults, context.core.shortcutRegistry(), m_platform.desktop().windowSystem(),
        m_platform.applications().runningApplications(), qint32(QCoreApplication::applicationPid())});
    Shell::Contributions& contributions = context.contributions;
    WindowService& service = *m_service;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("windows"), WindowsSettings::declarations()});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerWindowShelfAndCleaningShortcuts,
                                                   [&service] { service.registerShortcuts(); }});
    // A recorded window shortcut is saved, then every window shortcut is
    // registered again; the positions and displays are families of owners.
    for (const QString& owner : {WindowService::maximiseOwner, WindowService::positionOwnerPrefix.chopped(1),
                                 WindowService::displayOwnerPrefix.chopped(1), WindowService::restoreOwner})
        contributions.add(Shell::Contributions::ShortcutOwner{owner, [&service] { service.registerShortcuts(); }});
}

} // namespace Features::Windows
