#include "Features/Clipboard/ClipboardFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Clipboard/ClipboardAutoClear.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardHomeTile.h"
#include "Features/Clipboard/ClipboardServices.h"
#include "Features/Clipboard/LinkCleaner.h"
#include "Features/Clipboard/SecretFilter.h"
#include "Shell/Contributions.h"
#include "Shell/StatusMenu/StatusMenuState.h"

namespace Features::Clipboard {

ClipboardServices& ClipboardFeature::sharedServices(Core::Defaults& defaults)
{
    static ClipboardServices services(
        defaults, ClipboardMonitor::SecretRules{&SecretFilter::isMarkedPrivate, &SecretFilter::looksLikeSecret},
        &LinkCleaner::clean);
    return services;
}

void ClipboardFeature::registerWith(Shell::Contributions& contributions, ClipboardServices& services,
                                    std::function<void()> openPanel)
{
    ClipboardHistoryService& history = services.history();
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::clipboard,
        Shell::FeatureLauncher::Control{
            [&history] { return history.isRunning(); },
            [&history] { history.start(); },
            [&history] { history.stop(); },
            {},
        },
    });
    // The home tile's count; the section itself is not in this build.
    Shell::Contributions::PanelSection section{Core::PanelSection::clipboard};
    section.tile = [&history] { return ClipboardHomeTile::state(history.entries().size()); };
    section.watchTile = [&history](QObject* context, std::function<void()> changed) {
        QObject::connect(&history, &ClipboardHistoryService::entriesChanged, context, changed);
    };
    contributions.add(section);
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startClipboardRetention,
                                                   [&history] { history.startRetentionSchedule(); }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::registerSelectionShortcuts, [&services] {
                                                       services.history().registerPlainTextPasteShortcut(
                                                           Core::ShortcutRegistry::shared(), services.paster());
                                                   }});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startClipboardAutoClear,
                                                   [&services] { services.autoClear().start(); }});
    contributions.add(Shell::Contributions::ShortcutOwner{QStringLiteral("clipboardPlainTextPasteShortcut"), [&services] {
                                                              services.history().registerPlainTextPasteShortcut(
                                                                  Core::ShortcutRegistry::shared(), services.paster());
                                                          }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopSnippetsAudioAndTunnels,
                                                     [&services] { services.autoClear().stop(); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopClipboardAndFlush,
                                                     [&services] { services.stopAndFlush(); }});
    if (openPanel) {
        contributions.add(Shell::Contributions::MenuLine{
            Shell::StatusMenuAction::openClipboard,
            [openPanel](const QVariant&) { openPanel(); },
            [&services](Shell::StatusMenuState& state) {
                state.clipboardAvailable = services.settings().defaults().clipboardHistoryEnabled();
            },
        });
    }
}

} // namespace Features::Clipboard
