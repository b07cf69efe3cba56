#pragma once

#include "Features/Scripts/ScriptFilterItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace Features::Scripts {

// One filter printout: the list JSON a filter writes to its output.
struct ScriptFilterOutput {
    // Why a printout is not taken, with the sentence that says so.
    struct Failure {
        enum class Kind { noItemsList, notJSON };
        Kind kind;
        QString text;
        friend bool operator==(const Failure&, const Failure&) = default;
    };
    using Parsed = std::variant<ScriptFilterOutput, Failure>;

    static constexpr int itemsRead = 200;
    static constexpr double shortestRerun = 0.1;
    static constexpr double longestRerun = 5.0;

    QList<ScriptFilterItem> items;
    // Run again with the same query after this many seconds.
    std::optional<double> rerun = {};

    static Parsed parse(const QByteArray& printout);

    friend bool operator==(const ScriptFilterOutput&, const ScriptFilterOutput&) = default;
};

} // namespace Features::Scripts
