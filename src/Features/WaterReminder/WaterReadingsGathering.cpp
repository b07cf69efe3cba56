#include "Features/WaterReminder/WaterReadingsGathering.h"

#include <QPointer>

#include <cmath>

namespace Features::WaterReminder {

WaterReadingsGathering::WaterReadingsGathering(Done done)
    : m_done(std::move(done))
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &WaterReadingsGathering::finish);
}

void WaterReadingsGathering::gather(const Sources& sources, Done done, std::chrono::milliseconds within)
{
    auto* gathering = new WaterReadingsGathering(std::move(done));
    WaterSuppression::Readings& readings = gathering->m_readings;
    readings.presenting = sources.presenting && sources.presenting();
    readings.keyboardCleaning = sources.keyboardCleaning && sources.keyboardCleaning();
    if (sources.idleSeconds) {
        const std::optional<double> idle = sources.idleSeconds();
        if (idle && std::isfinite(*idle) && *idle >= 0)
            readings.idleSeconds = idle;
    }
    readings.displayAsleep = sources.displayAsleep && sources.displayAsleep();
    readings.focusWork = sources.focusWork && sources.focusWork();
    readings.alreadyShowing = sources.alreadyShowing && sources.alreadyShowing();
    readings.fullScreen = sources.fullScreen && sources.fullScreen();

    const QPointer<WaterReadingsGathering> alive(gathering);
    gathering->m_waiting = int(bool(sources.microphone)) + int(bool(sources.locked)) + int(bool(sources.camera));
    gathering->m_deadline.start(within);
    if (sources.microphone)
        sources.microphone([alive](std::optional<bool> inUse) {
            if (!alive || alive->m_finished)
                return;
            alive->m_readings.microphone = inUse.value_or(false);
            alive->arrived();
        });
    if (sources.camera && alive && !alive->m_finished)
        sources.camera([alive](std::optional<bool> running) {
            if (!alive || alive->m_finished)
                return;
            alive->m_readings.camera = running.value_or(false);
            alive->arrived();
        });
    if (sources.locked && alive && !alive->m_finished)
        sources.locked([alive](bool locked) {
            if (!alive || alive->m_finished)
                return;
            alive->m_readings.locked = locked;
            alive->arrived();
        });
    if (alive && gathering->m_waiting == 0)
        gathering->finish();
}

void WaterReadingsGathering::arrived()
{
    if (--m_waiting <= 0)
        finish();
}

void WaterReadingsGathering::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_deadline.stop();
    deleteLater();
    m_done(m_readings);
}

} // namespace Features::WaterReminder
