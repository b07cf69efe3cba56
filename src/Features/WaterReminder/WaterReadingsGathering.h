#pragma once

#include "Features/WaterReminder/WaterSuppression.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace Features::WaterReminder {

// One moment's readings for the suppression rule: the quick ones at once,
// the camera, the lock and the microphone asked without waiting, and the answer given
// when both came or the limit passed, whichever is first. A reading that
// did not come in time counts as not holding the reminder back; its late
// answer is dropped. GUI thread; it deletes itself once it has answered.
class WaterReadingsGathering : public QObject {
    Q_OBJECT
public:
    struct Sources {
        std::function<bool()> presenting = {};
        std::function<bool()> keyboardCleaning = {};
        // Answers once, on the GUI thread; none when unreadable.
        std::function<void(std::function<void(std::optional<bool>)>)> camera = {};
        // Answers once, on the GUI thread; none when unreadable.
        std::function<void(std::function<void(std::optional<bool>)>)> microphone = {};
        std::function<std::optional<double>()> idleSeconds = {};
        // Answers once, on the GUI thread.
        std::function<void(std::function<void(bool)>)> locked = {};
        std::function<bool()> displayAsleep = {};
        std::function<bool()> focusWork = {};
        std::function<bool()> alreadyShowing = {};
        std::function<bool()> fullScreen = {};
    };
    using Done = std::function<void(const WaterSuppression::Readings&)>;

    static constexpr std::chrono::milliseconds limit{100};

    // Starts a gathering; `done` is called exactly once.
    static void gather(const Sources& sources, Done done, std::chrono::milliseconds within = limit);

private:
    explicit WaterReadingsGathering(Done done);
    void arrived();
    void finish();

    Done m_done;
    WaterSuppression::Readings m_readings;
    int m_waiting = 0;
    bool m_finished = false;
    QTimer m_deadline;
};

} // namespace Features::WaterReminder
