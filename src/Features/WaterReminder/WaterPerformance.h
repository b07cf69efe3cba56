#pragma once

#include "Features/WaterReminder/WaterCharacterPose.h"

#include <QRect>
#include <QRectF>

#include <optional>

namespace Features::WaterReminder {

// The timeline of one showing of the figure: its own performance, or its
// exit once sent away. Plain value; the presenter feeds it time.
class WaterPerformance {
public:
    enum class Stage { performing, leaving };

    // 14 s on screens up to 1600 points wide, 17 s from 3000, linear
    // between; 6 s with Reduce Motion.
    static double durationFor(double visibleWidth, bool reduced);
    // Where the panel stands for a pose: its centre moves from 56 points
    // left of the visible frame to 56 beyond it, on the frame's bottom edge
    // (y downwards); 132 x 160 while the bubble shows, else 112 x 130.
    static QRect panelFrame(const QRectF& visible, const WaterCharacterPose& pose);

    WaterPerformance() = default;
    WaterPerformance(double duration, bool reduced) : m_duration(duration), m_reduced(reduced) {}

    double duration() const { return m_duration; }
    bool reduced() const { return m_reduced; }
    Stage stage() const { return m_stage; }
    double elapsed() const { return m_elapsed; }
    bool celebrates() const { return m_celebrates; }

    void advance(double seconds) { m_elapsed += seconds; }
    // None once over.
    std::optional<WaterCharacterPose> currentPose() const;
    // Sends it away from `current`; false (and nothing changes) when it is
    // already leaving.
    bool leave(const WaterCharacterPose& current, bool celebrates);

    static constexpr double fadeSeconds = 0.45;

private:
    double m_duration = 14;
    bool m_reduced = false;
    Stage m_stage = Stage::performing;
    double m_elapsed = 0;
    WaterCharacterPose m_from;
    bool m_celebrates = false;
};

} // namespace Features::WaterReminder
