#pragma once

#include "Core/Settings/Records/Threshold.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Alerts {

// What the Alerts pane shows of the thresholds, decided apart from its
// widgets: which threshold gets a "Warn at" slider and over what range, the
// durations a sustained threshold offers, the status line and when the
// warning about the notification service shows.
class AlertSettingsRows {
public:
    struct Range {
        double lower = 0;
        double upper = 0;
        bool operator==(const Range&) const = default;
    };

    // By the threshold's id, exactly; none (and so no slider) for any other.
    static std::optional<Range> range(const QString& id);
    // 60, 300 and 600 seconds, in that order.
    static const QList<double>& durations();
    // "Now 42%" from the last reading of the threshold, else what this
    // computer lacks for it ("No battery in this computer"), else
    // "Not being measured right now".
    static QString status(const QHash<QString, double>& lastReported, const Core::Threshold& threshold,
                          const std::optional<QString>& absence = std::nullopt);
    // The slider's value brought to a whole number within the range.
    static double sliderValue(const Range& range, double value);
    // Only once the notification service was asked and did not answer.
    static bool showsWarning(const std::optional<bool>& isAuthorised) { return isAuthorised == false; }

    static const QString warning;
    static const QString footer;
    static const QString notMeasured;
    static const QString noBattery;
    static const QString noSensors;
};

} // namespace Features::Alerts
