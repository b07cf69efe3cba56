#include "Features/Scripts/UserScript.h"

#include <QFileInfo>

namespace Features::Scripts {

QString UserScript::fileName() const
{
    return QFileInfo(path).fileName();
}

std::optional<QString> UserScript::usage() const
{
    if (arguments.isEmpty())
        return std::nullopt;
    QStringList names;
    for (const ScriptArgument& argument : arguments)
        names.append(argument.isOptional ? u'[' + argument.name + u']' : argument.name);
    return names.join(u' ');
}

int UserScript::requiredArgumentCount() const
{
    int count = 0;
    for (const ScriptArgument& argument : arguments)
        count += argument.isOptional ? 0 : 1;
    return count;
}

std::optional<QString> UserScript::problem(const QStringList& given) const
{
    if (given.size() >= requiredArgumentCount())
        return std::nullopt;
    QStringList missing;
    qsizetype skip = given.size();
    for (const ScriptArgument& argument : arguments) {
        if (argument.isOptional)
            continue;
        if (skip > 0)
            --skip;
        else
            missing.append(argument.name);
    }
    return QStringLiteral("Needs ") + missing.join(QStringLiteral(", "));
}

std::optional<QString> UserScript::runProblem() const
{
    if (isWritableByOthers)
        return writableByOthersText.toString() + u'.';
    if (!isExecutable)
        return QStringLiteral("Not executable. Run chmod +x on it first.");
    return std::nullopt;
}

} // namespace Features::Scripts
