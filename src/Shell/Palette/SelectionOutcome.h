#pragma once

#include "Shell/Palette/SelectionTarget.h"

#include <QString>

#include <optional>

namespace Shell {

// What one read of the selection came to.
struct SelectionOutcome {
    enum class Kind { found, failed, nothingSelected, needsAccessibility, needsFileManagerPermission };

    Kind kind = Kind::nothingSelected;
    std::optional<SelectionTarget> target = {}; // found
    QString message = {};                       // failed: shown to the person

    static SelectionOutcome found(const SelectionTarget& target) { return {Kind::found, target}; }
    static SelectionOutcome failed(const QString& message) { return {Kind::failed, std::nullopt, message}; }
    static SelectionOutcome of(Kind kind) { return {kind}; }

    friend bool operator==(const SelectionOutcome&, const SelectionOutcome&) = default;
};

} // namespace Shell
