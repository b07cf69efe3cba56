#include "Features/Palette/Engine/PaletteHints.h"

#include "Base/Text/KeyNames.h"
#include "Base/Text/FixedDecimals.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"

#include <algorithm>
#include <cmath>

namespace Features::Palette {

QList<PaletteHint> PaletteHints::footer(const CommandPaletteModel& model)
{
    const PaletteHint run{Base::KeyNames::key(QStringLiteral("return")), QStringLiteral("Run")};
    if (model.actionsTarget())
        return {run, {QStringLiteral("←"), QStringLiteral("Back")}};
    const std::optional<Shell::Action> selected = model.selected();
    if (!selected)
        return {run};
    QList<PaletteHint> hints;
    if (selected->argumentPrompt())
        hints.append({Base::KeyNames::key(QStringLiteral("tab")), QStringLiteral("Arguments")});
    else if (selected->completion())
        hints.append({Base::KeyNames::key(QStringLiteral("tab")), QStringLiteral("Open folder")});
    if (selected->previewURL())
        hints.append({Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("y")), QStringLiteral("Preview")});
    if (selected->largeText())
        hints.append({Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("l")), QStringLiteral("Large Type")});
    if (selected->alternate())
        hints.append({Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("return")), selected->alternate()->title});
    hints.append(run);
    if (!selected->requirement() && model.hasVerbs(*selected))
        hints.append({Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("k")), QStringLiteral("More")});
    return hints;
}

QString PaletteHints::placeholder(const CommandPaletteModel& model)
{
    if (const auto& target = model.argumentTarget(); target && target->argumentPrompt())
        return target->argumentPrompt()->placeholder;
    if (model.selectionTarget())
        return QStringLiteral("Filter what to do with it");
    return QStringLiteral("Search apps, files, commands and settings");
}

QString PaletteHints::duration(double seconds)
{
    if (seconds < 10)
        return Base::FixedDecimals::text(seconds, 1) + QStringLiteral(" s");
    return QString::number(std::llround(seconds)) + QStringLiteral(" s");
}

QString PaletteHints::arguments(const QStringList& arguments)
{
    QStringList shown;
    for (const QString& argument : arguments) {
        const bool quoted = argument.isEmpty()
            || std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return c.isSpace(); });
        shown.append(quoted ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
    }
    return shown.join(QLatin1Char(' '));
}

} // namespace Features::Palette
