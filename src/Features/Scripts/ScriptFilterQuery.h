#pragma once

#include "Features/Scripts/UserScript.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Scripts {

// Which filter a palette query asks: its keyword, then a space.
class ScriptFilterQuery {
public:
    struct Match {
        UserScript script;
        QString rest; // as typed after the first space, possibly empty
    };

    static std::optional<Match> match(const QString& query, const QList<UserScript>& scripts);
};

} // namespace Features::Scripts
