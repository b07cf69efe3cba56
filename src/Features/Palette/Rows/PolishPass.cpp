#include "Features/Palette/Rows/PolishPass.h"

#include "Shell/Palette/Action.h"

namespace Features::Palette {

namespace {

// Settings panes would otherwise answer every word their titles share.
const QStringList settingsPaneWords{
    QStringLiteral("settings"), QStringLiteral("setting"), QStringLiteral("preferences"),
    QStringLiteral("prefs"),    QStringLiteral("pane"),    QStringLiteral("options"),
};

const QStringList keyboardCleaningWords{QStringLiteral("keyboard"), QStringLiteral("keys"), QStringLiteral("wipe")};

void polishRow(Shell::Action& row)
{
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
