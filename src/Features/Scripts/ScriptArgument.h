#pragma once

#include <QString>

#include <optional>

namespace Features::Scripts {

// One argument a script declares in its header.
struct ScriptArgument {
    QString name; // never empty, never holds "["
    bool isOptional = false;
    std::optional<QString> summary = {};

    friend bool operator==(const ScriptArgument&, const ScriptArgument&) = default;
};

} // namespace Features::Scripts
