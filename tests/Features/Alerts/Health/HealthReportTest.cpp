#include "Features/Alerts/Health/HealthReport.h"

#include <gtest/gtest.h>

using Features::Alerts::HealthFinding;
using Features::Alerts::HealthReport;

namespace {

HealthFinding finding(const char* id, HealthFinding::Status status)
{
    return {QString::fromLatin1(id), QString::fromLatin1(id), status, QStringLiteral("."), HealthFinding::Remedy::none};
}

QStringList ids(const QList<HealthFinding>& findings)
{
    QStringList result;
    for (const HealthFinding& found : findings)
        result.append(found.id);
    return result;
}

} // namespace

TEST(HealthReportTest, HeadlinesCountWhatToReviewBeforeWhatWasNotChecked)
{
    using S = HealthFinding::Status;
    const struct {
        QList<HealthFinding> findings;
        const char* headline;
    } cases[] = {
        {{}, "Nothing to review"},
        {{finding("a", S::review), finding("b", S::notChecked), finding("c", S::notChecked)}, "1 thing to review"},
        {{finding("a", S::review), finding("b", S::review)}, "2 things to review"},
        {{finding("a", S::good), finding("b", S::notChecked), finding("c", S::notChecked)},
         "Nothing to review, 2 not checked"},
        {{finding("a", S::good)}, "Nothing to review"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((HealthReport{c.findings, {}}.headline()), QString::fromLatin1(c.headline)) << c.headline;
}

TEST(HealthReportTest, ThePageListsWhatToReviewFirstThenGoodThenSkipped)
{
    using S = HealthFinding::Status;
    const HealthReport report{{finding("battery", S::good), finding("disk.health", S::notChecked),
                               finding("storage", S::review), finding("memory", S::good),
                               finding("sensors", S::notChecked), finding("reclaimable", S::review)},
                              QDateTime::fromSecsSinceEpoch(1)};
    EXPECT_EQ(ids(report.pageOrder()),
              (QStringList{"storage", "reclaimable", "battery", "memory", "disk.health", "sensors"}));
    EXPECT_EQ(ids(report.checked()), (QStringList{"battery", "storage", "memory", "reclaimable"}));
    EXPECT_EQ(ids(report.skipped()), (QStringList{"disk.health", "sensors"}));
    HealthReport later = report;
    later.ranAt = later.ranAt.addSecs(1);
    EXPECT_NE(report, later);
}
