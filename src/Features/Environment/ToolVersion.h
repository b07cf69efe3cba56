#pragma once

#include "Features/Environment/Tool.h"

#include <optional>

namespace Features::Environment {

// What one tool said about itself. Installed exactly when `path` is known.
struct ToolVersion {
    Tool tool = {};
    std::optional<QString> version = {}; // none when not found, silent or without a number
    std::optional<QString> path = {};    // the executable found along PATH
    std::optional<QString> raw = {};     // its trimmed output; none when it gave none

    bool isInstalled() const { return path.has_value(); }
    bool operator==(const ToolVersion&) const = default;
};

} // namespace Features::Environment
