#include "Features/Palette/Rows/PolishPass.h"

#include "Shell/Palette/PaletteActionIDs.h"
#include "Shell/Palette/Action.h"

#include <QHash>

namespace Features::Palette {

namespace ActionIDs = Shell::PaletteActionIDs;

namespace {

// A family row and the controls row it makes redundant.
const QHash<QString, QString>& controlDuplicates()
{
    static const QHash<QString, QString> duplicates{
        {QStringLiteral("presentation.toggle"), QStringLiteral("control.presentation")},
        {QStringLiteral("windows.maximise"), QStringLiteral("control.windows.maximise")},
        {QString::fromLatin1(ActionIDs::shelfOpen), QStringLiteral("control.shelf")},
        {QStringLiteral("keyboard.clean"), QStringLiteral("control.keyboardCleaning")},
        {QString::fromLatin1(ActionIDs::paletteOpen), QStringLiteral("control.commandPalette")},
        {QString::fromLatin1(ActionIDs::windowSnippets), QStringLiteral("control.snippets")},
        {QString::fromLatin1(ActionIDs::automationOpen), QStringLiteral("control.automation")},
        {QStringLiteral("menuBar.toggle"), QStringLiteral("control.menuBarSections")},
        {QStringLiteral("audio.output.cycle"), QStringLiteral("control.sound.cycleOutput")},
        {QString::fromLatin1(ActionIDs::clipboardOpen), QStringLiteral("control.clipboard.history")},
    };
    return duplicates;
}

// Settings panes would otherwise answer every word their titles share.
const QStringList settingsPaneWords{
    QStringLiteral("settings"), QStringLiteral("setting"), QStringLiteral("preferences"),
    QStringLiteral("prefs"),    QStringLiteral("pane"),    QStringLiteral("options"),
};

const QStringList keyboardCleaningWords{QStringLiteral("keyboard"), QStringLiteral("keys"), QStringLiteral("wipe")};

void polishRow(Shell::Action& row)
{
    const QString duplicate = controlDuplicates().value(row.id());
    if (!duplicate.isEmpty())
        row.setSupersedes(row.supersedes() + QStringList{duplicate});
    if (row.id().startsWith(QLatin1String("settings.")))
        row.setDemotedUnlessTyped(settingsPaneWords);
    if (row.id() == QLatin1String("keyboard.clean"))
        row.setDemotedUnlessTyped(keyboardCleaningWords);
}

} // namespace

QList<Shell::Action> PolishPass::polished(QList<Shell::Action> rows)
{
    for (Shell::Action& row : rows)
        polishRow(row);
    return rows;
}

} // namespace Features::Palette
