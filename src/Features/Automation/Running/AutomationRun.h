#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Automation {

// One entry of the run log.
struct AutomationRun {
    struct ActionResult {
        QString summary;
        std::optional<QString> failure;
        std::optional<QString> note;
        bool operator==(const ActionResult&) const = default;
    };

    struct Outcome {
        enum class Kind { finished, skipped, running };
        Kind kind = Kind::running;
        // Finished: one per step carried out, in step order.
        QList<ActionResult> results;
        // Skipped: why nothing was carried out.
        QString reason;
        bool operator==(const Outcome&) const = default;

        static Outcome finished(QList<ActionResult> results) { return {Kind::finished, std::move(results), {}}; }
        static Outcome skipped(QString reason) { return {Kind::skipped, {}, std::move(reason)}; }
        static Outcome running() { return {}; }
    };

    QUuid id;
    QDateTime date;
    QUuid ruleID;
    QString ruleName;
    QString cause;
    Outcome outcome;

    bool operator==(const AutomationRun&) const = default;
};

} // namespace Features::Automation
