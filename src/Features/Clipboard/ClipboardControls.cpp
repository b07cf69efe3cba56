#include "Features/Clipboard/ClipboardControls.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Clipboard/ClipboardAutoClear.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Controls/ControlSwitches.h"

#include <QDateTime>

namespace Features::Clipboard {

namespace {

using Declared = ClipboardSettings::Declared;
using Switches = Shell::ControlSwitches;

Shell::Control autoClearControl(const ClipboardControls::Parts& parts)
{
    Shell::Control control = Switches::plain(
        {QStringLiteral("clipboard.autoClear"), QStringLiteral("Empty the clipboard after a while"),
         QStringLiteral("For the password still sitting there an hour later. Five minutes here; Clipboard settings "
                        "have the other lengths."),
         QStringLiteral("clock.arrow.circlepath")});
    control.isOn = [&settings = parts.settings] { return settings.autoClearInterval() > 0; };
    control.setOn = [&rules = parts.settings.defaults().rules(), &autoClear = parts.autoClear](bool on) {
        rules.write(Declared::autoClearInterval, on ? ClipboardControls::autoClearSeconds : 0.0);
        autoClear.start();
    };
    return control;
}

Shell::Control retentionControl(const ClipboardControls::Parts& parts)
{
    Shell::Control control = Switches::plain(
        {QStringLiteral("clipboard.retention"), QStringLiteral("Forget old clipboard entries"),
         QStringLiteral("Unpinned entries go a week after they were last used. Clipboard settings have the other "
                        "lengths."),
         QStringLiteral("calendar.badge.clock")});
    control.isOn = [&settings = parts.settings] { return settings.retentionDays() > 0; };
    control.setOn = [&rules = parts.settings.defaults().rules(), &history = parts.history](bool on) {
        rules.write(Declared::retentionDays, on ? ClipboardControls::retentionDays : 0);
        history.applyRetention(QDateTime::currentDateTime());
    };
    return control;
}

} // namespace

QList<Shell::Control> ClipboardControls::make(const Parts& parts, const Shell::PanelSectionAvailability& availability)
{
    Core::SettingsRules& rules = parts.settings.defaults().rules();
    return {
        Switches::settings({QStringLiteral("clipboard.history"), QStringLiteral("Clipboard history"),
                            QStringLiteral("Keeps what you copy, on this computer, so you can get it back."),
                            QStringLiteral("doc.on.clipboard")},
                           {rules, Declared::historyEnabled, [reconcile = parts.reconcile](bool) { reconcile(); },
                            Shell::ControlRequirement::section(availability, Core::PanelSection::clipboard)}),
        Switches::shortcut({QStringLiteral("clipboard.plainText"), QStringLiteral("Plain-text paste shortcut"),
                            QStringLiteral("One shortcut pastes what you copied with its formatting removed."),
                            QStringLiteral("textformat")},
                           {parts.settings.defaults(), parts.contributions, parts.registry,
                            Declared::plainTextPasteShortcut, QStringLiteral("clipboardPlainTextPasteShortcut"),
                            Shell::SettingsPane::clipboard}),
        autoClearControl(parts),
        Switches::settings({QStringLiteral("clipboard.clearOnSleep"), QStringLiteral("Empty it when the computer sleeps"),
                            QStringLiteral("Nothing copied is left on the clipboard overnight."),
                            QStringLiteral("moon")},
                           {rules, Declared::clearsOnSleep, [&autoClear = parts.autoClear](bool) { autoClear.start(); }}),
        Switches::settings({QStringLiteral("clipboard.cleanURLs"), QStringLiteral("Remove tracking from copied links"),
                            QStringLiteral("Drops utm_ and advertising click ids, and leaves anything it is unsure "
                                           "about."),
                            QStringLiteral("link")},
                           {rules, Declared::cleansTrackingParameters}),
        retentionControl(parts),
    };
}

} // namespace Features::Clipboard
