#include "UI/Overlays/HUDTimeline.h"

#include <algorithm>

namespace UI {

HUDTimeline::HUDTimeline()
    : HUDTimeline(Durations{})
{
}

HUDTimeline::HUDTimeline(Durations durations)
    : m_durations(durations)
{
}

int HUDTimeline::show(Milliseconds now)
{
    ++m_generation;
    m_phase = Phase::shown;
    m_holdEnds = now + m_durations.hold;
    return m_generation;
}

void HUDTimeline::advance(Milliseconds now)
{
    for (;;) {
        const bool fadeDue = m_fade && m_fade->ends <= now;
        const bool holdDue = m_holdEnds && *m_holdEnds <= now && (!fadeDue || *m_holdEnds < m_fade->ends);
        if (holdDue) {
            m_fade = Fade{m_generation, *m_holdEnds + m_durations.fade};
            m_holdEnds.reset();
            m_phase = Phase::fading;
        } else if (fadeDue) {
            if (m_fade->generation == m_generation)
                m_phase = Phase::hidden;
            m_fade.reset();
        } else {
            return;
        }
    }
}

std::optional<HUDTimeline::Milliseconds> HUDTimeline::nextDeadline() const
{
    if (m_holdEnds && m_fade)
        return std::min(*m_holdEnds, m_fade->ends);
    if (m_holdEnds)
        return m_holdEnds;
    if (m_fade)
        return m_fade->ends;
    return std::nullopt;
}

} // namespace UI
