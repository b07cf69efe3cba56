#pragma once

#include <QString>

#include <optional>

namespace Features::Automation {

// The values a trigger hands to one run, for the placeholders of its texts.
struct AutomationContext {
    std::optional<QString> app = {};
    std::optional<QString> network = {};
    std::optional<int> port = {};
    std::optional<QString> process = {};
    std::optional<QString> display = {};
    std::optional<int> battery = {};

    bool operator==(const AutomationContext&) const = default;

    // {app}, {network}, {port}, {process}, {display} and {battery} replaced in
    // that order, each on the result of the one before; absent values by "".
    QString fill(const QString& text) const;
};

} // namespace Features::Automation
