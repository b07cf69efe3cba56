#include "Features/Scripts/ScriptFilterQuery.h"

namespace Features::Scripts {

std::optional<ScriptFilterQuery::Match> ScriptFilterQuery::match(const QString& query, const QList<UserScript>& scripts)
{
    const qsizetype space = query.indexOf(u' ');
    if (space <= 0)
        return std::nullopt;
    const QString head = query.left(space).toLower();
    for (const UserScript& script : scripts) {
        if (script.isFilter && script.keyword && script.keyword->toLower() == head)
            return Match{script, query.mid(space + 1)};
    }
    return std::nullopt;
}

} // namespace Features::Scripts
