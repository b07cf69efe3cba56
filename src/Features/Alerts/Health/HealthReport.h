#pragma once

#include "Features/Alerts/Health/HealthFinding.h"

#include <QDateTime>
#include <QList>

namespace Features::Alerts {

// The findings of one health check, in the check's order, and when they
// were complete.
struct HealthReport {
    QList<HealthFinding> findings;
    QDateTime ranAt;

    bool operator==(const HealthReport&) const = default;

    QList<HealthFinding> reviewable() const;
    QList<HealthFinding> skipped() const;
    // The good and the reviewable ones.
    QList<HealthFinding> checked() const;
    // As the page lists them: the reviewable, then the good, then the
    // skipped, each in report order.
    QList<HealthFinding> pageOrder() const;
    // "1 thing to review", "Nothing to review, 2 not checked".
    QString headline() const;
};

} // namespace Features::Alerts
