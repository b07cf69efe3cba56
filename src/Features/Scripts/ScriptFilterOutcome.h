#pragma once

#include "Features/Scripts/ScriptFilterOutput.h"

#include <QString>

#include <optional>

namespace Features::Scripts {

// What one filter run delivers: its list, or why there is none.
struct ScriptFilterOutcome {
    std::optional<ScriptFilterOutput> list;
    QString message = {}; // failed: shown after the script's title
    std::optional<QString> detail = {};

    static ScriptFilterOutcome failed(QString message, std::optional<QString> detail)
    {
        return {std::nullopt, std::move(message), std::move(detail)};
    }

    friend bool operator==(const ScriptFilterOutcome&, const ScriptFilterOutcome&) = default;
};

} // namespace Features::Scripts
