#include "Features/Snippets/UI/SnippetsFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Snippets/SnippetExpander.h"
#include "Features/Snippets/SnippetPaletteSource.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetStore.h"
#include "Features/Snippets/SnippetsControl.h"
#include "Features/Snippets/SnippetsSettings.h"
#include "Features/Snippets/UI/SnippetsPage.h"
#include "Features/Snippets/UI/SnippetsSettingsPane.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/TextPasting.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/Permissions/PermissionNote.h"

#include <QGuiApplication>

namespace Features::Snippets {

SnippetsFeature::SnippetsFeature(Platform::Backends& platform, Core::Defaults& defaults)
{
    Platform::Pasteboard& pasteboard = platform.clipboard().pasteboard();
    Platform::PermissionProbe& permissions = platform.permissions().permissionProbe();
    auto expander = std::make_unique<SnippetExpander>(
        platform.input().inputTapMaker(), pasteboard, platform.input().secureInput(), permissions,
        platform.desktop().frontmostApplication(),
        [] { return QGuiApplication::queryKeyboardModifiers() != Qt::NoModifier; });
    m_expander = expander.get();
    m_service = std::make_unique<SnippetService>(SnippetStore::atDefaultLocation(), defaults.rules(), std::move(expander),
                                                 [&permissions] { return permissions.isAccessibilityTrusted(); });
    m_paletteSource = std::make_unique<SnippetPaletteSource>(*m_service, pasteboard);
}

SnippetsFeature::~SnippetsFeature() = default;

void SnippetsFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    SnippetService& service = *m_service;
    // Expansions, snippet rows and emoji are typed as keys by the clipboard's paster.
    m_expander->setTyping([typing = Shell::ServiceRef<Shell::TextPasting>(context.services)] { return typing.get(); });
    context.services.provide<Shell::SnippetSaving>(service);
    context.services.provide<Shell::TextTyping>(service);
    contributions.add(Shell::Contributions::Settings{QStringLiteral("snippets"), SnippetsSettings::declarations()});
    // Typing snippets needs Accessibility: the welcome offers it while they are on.
    contributions.add(Shell::Contributions::PermissionUse{
        Core::TessaryPermission::accessibility,
        [&rules = context.defaults.rules()] { return rules.read(SnippetsSettings::enabled); }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startSnippets, [&service] { service.start(); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopSnippetsAudioAndTunnels,
                                                     [&service] { service.stop(); }});
    contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::snippets,
        [&service] { return Shell::MainPage{new SnippetsPage(service), {}}; },
    });
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::snippets,
        .rawValue = QStringLiteral("Snippets"),
        .symbol = QStringLiteral("text.append"),
        .tint = Core::Tint::yellow,
        .group = Shell::SettingsPaneGroup::tools,
        .position = 4,
        .make = [&service, &probe = context.platform.permissions().permissionProbe(),
                 openMainWindow = context.openMainWindow,
                 opening = UI::PermissionNote::opening(context.settingsWindow)]() -> QWidget* {
            return new SnippetsSettingsPane({
                .service = service,
                .accessibilityTrusted = [&probe] { return probe.isAccessibilityTrusted(); },
                .editSnippets = [openMainWindow] { openMainWindow(Shell::MainDestination::snippets); },
                .openPermissions = opening,
            });
        },
        .synonyms = {QStringLiteral("expand"), QStringLiteral("abbreviations"), QStringLiteral("text replacement"),
                     QStringLiteral("triggers"), QStringLiteral("placeholders")},
        .labels = SnippetsSettingsPane::labels(),
    });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherSnippets, m_paletteSource.get()});
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("text"), 0,
        [&service, &rules = context.defaults.rules(), &probe = context.platform.permissions().permissionProbe()] {
            return QList<Shell::Control>{SnippetsControl::make(rules, service, probe.isAccessibilityTrusted())};
        }});
}

} // namespace Features::Snippets
