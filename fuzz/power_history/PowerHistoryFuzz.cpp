#include "FuzzTarget.h"

#include "Features/Battery/PowerHistory.h"

// power-history.json: the application's own file, but anything may replace it.
TESSARY_FUZZ_TARGET(PowerHistory)
{
    if (auto history = Features::Battery::PowerHistory::fromJson(fuzzBytes(data, size))) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        (void)history->segments(now);
        (void)history->summary(now);
        history->record(50, true, now);
        (void)history->toJson();
    }
    return 0;
}
