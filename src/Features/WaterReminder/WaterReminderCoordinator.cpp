#include "Features/WaterReminder/WaterReminderCoordinator.h"

#include "Features/WaterReminder/WaterReminderScheduler.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Desktop/Windows/WindowSystem.h"
#include "Platform/Input/Pointer/PointerReader.h"

#include <limits>

namespace Features::WaterReminder {

WaterReminderCoordinator::WaterReminderCoordinator(WaterReminderScheduler& scheduler,
                                                   WaterReadingsGathering::Sources sources, Outlets outlets)
    : m_scheduler(scheduler)
    , m_sources(std::move(sources))
    , m_outlets(std::move(outlets))
{
}

void WaterReminderCoordinator::install()
{
    if (m_installed)
        return;
    m_installed = true;
    m_scheduler.onEnabledChanged = m_outlets.reconcile;
    m_scheduler.setSuppression([this](std::function<void(WaterReminderScheduler::Reason)> answer) {
        readings([this, answer = std::move(answer)](const WaterSuppression::Readings& readings) {
            const bool waits = m_outlets.waitsForBreak && m_outlets.waitsForBreak();
            answer(WaterSuppression::reason(readings, waits));
        });
    });
    m_scheduler.setPresent(m_outlets.present);
    if (m_outlets.setSnooze)
        m_outlets.setSnooze([&scheduler = m_scheduler](int minutes) { scheduler.snooze(minutes); });
}

void WaterReminderCoordinator::readings(WaterReadingsGathering::Done done) const
{
    WaterReadingsGathering::gather(m_sources, std::move(done));
}

bool WaterReminderCoordinator::frontAppFillsScreen(std::optional<qint64> frontPID, qint64 ownPID,
                                                   const QList<QRectF>& screens, std::optional<QPointF> pointer,
                                                   const QList<Core::FullScreenJudge::WindowInfo>& windows)
{
    if (!frontPID || *frontPID == ownPID || *frontPID <= 0 || *frontPID > std::numeric_limits<qint32>::max())
        return false;
    if (screens.isEmpty())
        return false;
    QRectF screen = screens.first();
    if (pointer) {
        for (const QRectF& candidate : screens) {
            if (candidate.contains(*pointer)) {
                screen = candidate;
                break;
            }
        }
    }
    return Core::FullScreenJudge::coversScreen(windows, qint32(*frontPID), screen);
}

bool WaterReminderCoordinator::frontAppFillsScreen(Platform::FrontmostApplication& front,
                                                   Platform::WindowSystem& windows, Platform::PointerReader& pointer,
                                                   qint64 ownPID)
{
    const std::optional<qint64> pid = front.processId();
    if (!pid || *pid == ownPID)
        return false;
    QList<QRectF> screens;
    for (const Platform::ScreenArea& area : windows.screens())
        screens.append(QRectF(area.frame));
    std::optional<QPointF> at;
    if (const std::optional<Platform::PointerReader::Reading> reading = pointer.read())
        at = reading->position;
    return frontAppFillsScreen(pid, ownPID, screens, at, Core::FullScreenJudge::onScreenWindows(windows));
}

} // namespace Features::WaterReminder
