#pragma once

#include <QString>

#include <optional>

namespace Features::WaterReminder {

// What holds a due water reminder back: one moment's readings and the rule
// that names the first reason that applies.
class WaterSuppression {
public:
    enum class Reason {
        presenting, fullScreen, camera, microphone, idle, locked, displayAsleep, keyboardCleaning, focusWork,
        alreadyShowing,
    };

    struct Readings {
        bool presenting = false;
        bool fullScreen = false;
        bool camera = false;
        bool microphone = false;
        // Since the last input of any kind; none when unreadable.
        std::optional<double> idleSeconds;
        bool locked = false;
        bool displayAsleep = false;
        bool keyboardCleaning = false;
        bool focusWork = false;
        bool alreadyShowing = false;

        bool operator==(const Readings&) const = default;
    };

    // Longer than this without input is an empty desk.
    static constexpr double idleLimit = 300;

    static std::optional<Reason> reason(const Readings& readings, bool waitsForBreak);

    // The case's own name, as the log shows it.
    static QString rawValue(Reason reason);
    static std::optional<Reason> fromRawValue(const QString& raw);
};

} // namespace Features::WaterReminder
