#include "Features/Palette/UI/PaletteShortcutsSection.h"

#include "Core/Settings/SettingsKeys.h"
#include "Core/Shortcuts/PaletteShortcutRegistrar.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/PaletteSettings.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Settings/SettingsGroup.h"

#include <QLabel>

#include <memory>

namespace Features::Palette {

const QString PaletteShortcutsSection::paletteTaken =
    QStringLiteral("Another app already uses that combination, so it will not open the palette.");
const QString PaletteShortcutsSection::selectionTaken = QStringLiteral("Another app already uses that combination.");

namespace PaletteShortcutsDetail {

// One recorder row and, under it, the warning shown while the stored
// shortcut is set but its owner's registration did not take.
void addRecorderRow(UI::SettingsGroup& group, const PaletteShortcutsSection::Parts& parts, const QString& label,
                    const QString& key, const QString& owner, const QString& takenText)
{
    auto watched = std::make_shared<Shell::ShortcutSetting>(parts.defaults, parts.contributions, parts.registry, key, owner);
    QLabel* warning = UI::TextStyle::settingsNote(takenText, &group, true);
    const auto showTaken = [watched, warning] {
        watched->reload();
        warning->setVisible(watched->isTaken());
    };
    QWidget* recorder = UI::recordShortcut(parts.recorder, &group,
                                           Shell::ShortcutSetting(parts.defaults, parts.contributions, parts.registry,
                                                                  key, owner),
                                           owner, showTaken);
    if (recorder)
        group.addRow(label, recorder);
    group.addWidget(warning);
    showTaken();
}

} // namespace PaletteShortcutsDetail

UI::SettingsGroup* PaletteShortcutsSection::make(const Parts& parts)
{
    auto* group = new UI::SettingsGroup(QStringLiteral("Shortcuts"));
    PaletteShortcutsDetail::addRecorderRow(*group, parts, QStringLiteral("Open the Command Palette"),
                                           Core::SettingsKeys::paletteShortcut, Core::PaletteShortcutRegistrar::owner,
                                           paletteTaken);
    PaletteShortcutsDetail::addRecorderRow(*group, parts, QStringLiteral("Act on the selection"),
                                           PaletteSettings::selectionShortcut,
                                           CommandPaletteController::selectionShortcutOwner, selectionTaken);
    group->setFooter(QStringLiteral("The palette finds and runs anything in Tessary; acting on the selection opens "
                                    "it on the text or files selected in the app in front."));
    return group;
}

QStringList PaletteShortcutsSection::labels()
{
    return {QStringLiteral("Open the Command Palette"), QStringLiteral("Act on the selection"), QStringLiteral("Shortcuts")};
}

} // namespace Features::Palette
