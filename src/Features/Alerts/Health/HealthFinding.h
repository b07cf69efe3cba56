#pragma once

#include <QString>

namespace Features::Alerts {

// One area of the health check: a verdict, a sentence of detail and what
// the person can open about it.
struct HealthFinding {
    enum class Status { good, review, notChecked };
    enum class Remedy { none, openCleanup, openLoginItems, openProcesses, openSettings };

    QString id;
    QString title;
    Status status = Status::good;
    QString detail;
    Remedy remedy = Remedy::none;

    bool operator==(const HealthFinding&) const = default;

    // The remedy's button title; empty for none.
    static QString buttonTitle(Remedy remedy);
};

} // namespace Features::Alerts
