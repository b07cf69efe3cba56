#include "Features/Scripts/ScriptRows.h"

#include "Features/Scripts/ArgumentSplitter.h"

namespace Features::Scripts {

namespace {

QString scriptSubtitle(const UserScript& script)
{
    QString subtitle = script.summary.value_or(script.fileName());
    if (const std::optional<QString> usage = script.usage())
        subtitle += QStringLiteral("  ") + *usage;
    return subtitle;
}

QStringList helpLines(const UserScript& script)
{
    QStringList lines;
    for (const ScriptArgument& argument : script.arguments) {
        const QString label = argument.isOptional ? u'[' + argument.name + u']' : argument.name;
        const QString description = argument.summary.value_or(argument.isOptional ? QStringLiteral("Optional") : QString());
        lines.append(description.isEmpty() ? label : label + QStringLiteral("  ") + description);
    }
    return lines;
}

Shell::Action scriptRow(const UserScript& script, bool anotherRuns, const ScriptRows::Hooks& hooks)
{
    return Shell::Action({
        .id = QStringLiteral("script.") + script.fileName(),
        .title = script.title,
        .symbol = QStringLiteral("terminal"),
        .group = ScriptRows::group.toString(),
        .run = [script, run = hooks.run] { run(script, {}); },
        .subtitle = scriptSubtitle(script),
        .keywords = QStringList{QStringLiteral("script"), QStringLiteral("run"), QStringLiteral("command")} + script.keywords,
        .requirement = ScriptRows::requirement(script, anotherRuns),
        .keepsPaletteOpen = true,
        .alternate = ScriptRows::revealScript(script.path, QStringLiteral("arrow.right.circle"), hooks.reveal),
        .argumentPrompt = ScriptRows::argumentPrompt(script, hooks),
    });
}

} // namespace

std::optional<QString> ScriptRows::requirement(const UserScript& script, bool anotherRuns)
{
    if (script.isWritableByOthers)
        return UserScript::writableByOthersText.toString();
    if (!script.isExecutable)
        return QStringLiteral("Not executable");
    if (anotherRuns)
        return QStringLiteral("Another script is running");
    return std::nullopt;
}

Shell::ActionAlternate ScriptRows::revealScript(const QString& path, const QString& symbol,
                                                const std::function<void(const QString&)>& reveal)
{
    return {QStringLiteral("Reveal in the file manager"), symbol, [path, reveal] { reveal(path); }};
}

Shell::ActionArgumentPrompt ScriptRows::argumentPrompt(const UserScript& script, const Hooks& hooks)
{
    return {
        .placeholder = script.usage().value_or(QStringLiteral("Arguments for ") + script.title),
        .help = helpLines(script),
        .isRequired = script.requiredArgumentCount() > 0,
        .check = [script](const QString& text) -> std::optional<QString> {
            const ArgumentSplitter::Split split = ArgumentSplitter::split(text);
            if (const auto* words = std::get_if<QStringList>(&split))
                return script.problem(*words);
            const auto& failure = std::get<ArgumentSplitter::Failure>(split);
            if (failure.kind == ArgumentSplitter::Failure::Kind::unclosedQuote)
                return QStringLiteral("A ") + failure.quote + QStringLiteral(" quote is not closed");
            return QStringLiteral("Ends with a backslash");
        },
        .run = [script, run = hooks.run](const QString& text) {
            const ArgumentSplitter::Split split = ArgumentSplitter::split(text);
            if (const auto* words = std::get_if<QStringList>(&split))
                run(script, *words);
        },
    };
}

QList<Shell::Action> ScriptRows::rows(const QList<UserScript>& scripts, const std::optional<QString>& runningTitle,
                                      const Hooks& hooks)
{
    QList<Shell::Action> rows;
    for (const UserScript& script : scripts) {
        if (!script.isFilter)
            rows.append(scriptRow(script, runningTitle.has_value(), hooks));
    }
    if (runningTitle) {
        rows.append(Shell::Action({
            .id = QStringLiteral("script.stop"),
            .title = QStringLiteral("Stop the running script"),
            .symbol = QStringLiteral("stop.circle"),
            .group = group.toString(),
            .run = hooks.stop,
            .subtitle = *runningTitle,
            .keywords = {QStringLiteral("kill"), QStringLiteral("cancel"), QStringLiteral("script")},
            .remembers = false,
        }));
    }
    rows.append(Shell::Action({
        .id = QStringLiteral("scripts.folder"),
        .title = QStringLiteral("Open the scripts folder"),
        .symbol = QStringLiteral("folder"),
        .group = group.toString(),
        .run = hooks.openFolder,
        .subtitle = QStringLiteral("Every executable file in it is a command here"),
        .keywords = {QStringLiteral("scripts"), QStringLiteral("custom commands"), QStringLiteral("shell"),
                     QStringLiteral("automation")},
        .isSearchOnly = true,
    }));
    rows.append(Shell::Action({
        .id = QStringLiteral("scripts.new"),
        .title = QStringLiteral("New script"),
        .symbol = QStringLiteral("plus.rectangle.on.folder"),
        .group = group.toString(),
        .run = [create = hooks.createExample, reveal = hooks.reveal] {
            if (const std::optional<QString> path = create())
                reveal(*path);
        },
        .subtitle = QStringLiteral("Creates an example in the scripts folder"),
        .keywords = {QStringLiteral("script"), QStringLiteral("custom command"), QStringLiteral("create"),
                     QStringLiteral("add command"), QStringLiteral("shell")},
        .isSearchOnly = true,
    }));
    return rows;
}

} // namespace Features::Scripts
