#include "Features/Alerts/Health/HealthReport.h"

#include <functional>

namespace Features::Alerts {

namespace {

QList<HealthFinding> findingsWhere(const QList<HealthFinding>& findings,
                                   const std::function<bool(HealthFinding::Status)>& keep)
{
    QList<HealthFinding> kept;
    for (const HealthFinding& finding : findings) {
        if (keep(finding.status))
            kept.append(finding);
    }
    return kept;
}

} // namespace

QList<HealthFinding> HealthReport::reviewable() const
{
    return findingsWhere(findings, [](HealthFinding::Status status) { return status == HealthFinding::Status::review; });
}

QList<HealthFinding> HealthReport::skipped() const
{
    return findingsWhere(findings,
                         [](HealthFinding::Status status) { return status == HealthFinding::Status::notChecked; });
}

QList<HealthFinding> HealthReport::checked() const
{
    return findingsWhere(findings,
                         [](HealthFinding::Status status) { return status != HealthFinding::Status::notChecked; });
}

QList<HealthFinding> HealthReport::pageOrder() const
{
    return reviewable()
           + findingsWhere(findings, [](HealthFinding::Status status) { return status == HealthFinding::Status::good; })
           + skipped();
}

QString HealthReport::headline() const
{
    const qsizetype toReview = reviewable().size();
    const qsizetype notChecked = skipped().size();
    if (toReview == 1)
        return QStringLiteral("1 thing to review");
    if (toReview > 1)
        return QString::number(toReview) + QStringLiteral(" things to review");
    if (notChecked == 0)
        return QStringLiteral("Nothing to review");
    return QStringLiteral("Nothing to review, ") + QString::number(notChecked) + QStringLiteral(" not checked");
}

} // namespace Features::Alerts
