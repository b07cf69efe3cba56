#pragma once

#include "Core/Settings/Records/WebSearch.h"

#include <QString>

#include <optional>

namespace Features::Palette {

// The fields of the Add Search sheet as typed, and what would be saved.
struct AddWebSearchDraft {
    QString name;
    QString keyword;
    QString urlTemplate = QStringLiteral("https://");

    // A fresh id; name, keyword and address trimmed of spaces and tabs; the
    // keyword lower-cased.
    Core::WebSearch cleaned() const;
    // Nothing while name and keyword are both empty as typed, so the sheet
    // opens with its hint; otherwise the cleaned search's problem.
    std::optional<QString> shownProblem() const;
    bool canAdd() const;
};

} // namespace Features::Palette
