#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Features::Scripts {

// What choosing a filter's row does with the row's arguments.
struct ScriptFilterAction {
    enum class Kind { automatic, open, copy, paste, run };

    Kind kind = Kind::automatic;
    QString scriptName = {}; // run only: a file name in the scripts folder

    // The header's "action" value; nothing when it is not one we know.
    static std::optional<ScriptFilterAction> fromHeader(QStringView value);

    static constexpr QStringView problem = u"@action is open, copy, paste or run <script>";

    friend bool operator==(const ScriptFilterAction&, const ScriptFilterAction&) = default;
};

} // namespace Features::Scripts
