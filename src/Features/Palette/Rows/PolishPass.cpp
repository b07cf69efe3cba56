#include "Features/Palette/Rows/PolishPass.h"

#include "Features/Palette/Rows/Commands/SettingsPaneRows.h"
#include "Shell/Palette/Action.h"

namespace Features::Palette {

namespace {


const QStringList keyboardCleaningWords{QStringLiteral("keyboard"), QStringLiteral("keys"), QStringLiteral("wipe")};

void polishRow(Shell::Action& row)
{
    // Settings panes would otherwise answer every word their texts share.
    if (row.id().startsWith(QLatin1String("settings.")))
        row.setDemotedUnlessTyped(SettingsPaneRows::askingWords());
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
