#include "Features/Disks/DiskHealth.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Features::Disks::DiskHealth;

namespace {

DiskHealth report()
{
    return DiskHealth{};
}

// An NVMe report with what `change` sets.
template <typename Change> DiskHealth with(Change change)
{
    DiskHealth health;
    change(health);
    return health;
}

} // namespace

TEST(DiskHealth, ConcernNamesTheFirstProblemInOrderOfSeverity)
{
    const struct {
        DiskHealth health;
        std::optional<QString> concern;
    } cases[] = {
        {report(), std::nullopt},
        {with([](DiskHealth& h) { h.criticalWarning = 2; h.mediaErrors = 5; }), "The drive reports a critical warning"},
        {with([](DiskHealth& h) { h.source = DiskHealth::Source::ata; h.criticalWarning = 1; }),
         "The drive has failed its own SMART check"},
        {with([](DiskHealth& h) { h.availableSpare = 10; h.availableSpareThreshold = 10; h.mediaErrors = 3; }),
         "Spare blocks are running out"},
        {with([](DiskHealth& h) { h.availableSpare = 11; h.availableSpareThreshold = 10; }), std::nullopt},
        {with([](DiskHealth& h) { h.availableSpare = 1; }), std::nullopt},
        {with([](DiskHealth& h) { h.mediaErrors = 0; }), std::nullopt},
        {with([](DiskHealth& h) { h.mediaErrors = 1; }), "1 media error"},
        {with([](DiskHealth& h) { h.mediaErrors = 12; }), "12 media errors"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.health.concern(), c.concern);
}

TEST(DiskHealth, DetailsListWhatWasReportedInPluralWords)
{
    const struct {
        DiskHealth health;
        QStringList details;
    } cases[] = {
        {report(), {}},
        {with([](DiskHealth& h) {
             h.percentageUsed = 3; h.availableSpare = 100; h.availableSpareThreshold = 10;
             h.temperatureCelsius = 41.6; h.powerOnHours = 1; h.unsafeShutdowns = 1; h.mediaErrors = 0;
         }),
         {"Wear 3%, spare 100%", "Temperature 42°C", "Powered on for 1 hours", "1 unsafe shutdowns, 0 media errors"}},
        {with([](DiskHealth& h) { h.percentageUsed = 7; h.temperatureCelsius = 41.4; }), {"Wear 7%", "Temperature 41°C"}},
        {with([](DiskHealth& h) { h.availableSpare = 90; h.unsafeShutdowns = 4; }), {"4 unsafe shutdowns"}},
        {with([](DiskHealth& h) { h.mediaErrors = 1; }), {"1 media errors"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.health.details(), c.details);
}
