#pragma once

#include "Core/Windows/FullScreenJudge.h"
#include "Features/WaterReminder/WaterReadingsGathering.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>

namespace Platform {
class FrontmostApplication;
class PointerReader;
class WindowSystem;
} // namespace Platform

namespace Features::WaterReminder {

class WaterReminderScheduler;

// Wires the scheduler once: its enabled hook to the launcher's reconcile,
// its suppression hook to one moment's readings and the rule (waiting for
// the break as the setting says at that moment), its present hook to the
// figure; and the figure's snooze back to the scheduler.
class WaterReminderCoordinator {
public:
    struct Outlets {
        std::function<void()> reconcile = {};
        std::function<bool()> waitsForBreak = {};
        std::function<void()> present = {};
        // Hands the figure what its "Snooze 15 Minutes" calls.
        std::function<void(std::function<void(int)>)> setSnooze = {};
    };

    WaterReminderCoordinator(WaterReminderScheduler& scheduler, WaterReadingsGathering::Sources sources, Outlets outlets);

    // Only the first call wires anything.
    void install();
    bool isInstalled() const { return m_installed; }

    void readings(WaterReadingsGathering::Done done) const;

    // Whether the app in front (not this one) covers the screen under the
    // pointer, all in root pixels; the first screen is the primary.
    static bool frontAppFillsScreen(std::optional<qint64> frontPID, qint64 ownPID, const QList<QRectF>& screens,
                                    std::optional<QPointF> pointer, const QList<Core::FullScreenJudge::WindowInfo>& windows);
    // The same, read from the desktop now.
    static bool frontAppFillsScreen(Platform::FrontmostApplication& front, Platform::WindowSystem& windows,
                                    Platform::PointerReader& pointer, qint64 ownPID);

private:
    WaterReminderScheduler& m_scheduler;
    WaterReadingsGathering::Sources m_sources;
    Outlets m_outlets;
    bool m_installed = false;
};

} // namespace Features::WaterReminder
