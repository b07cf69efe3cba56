#include "Shell/Panel/HomeDisplaySlider/PanelDisplayModel.h"

#include "Shell/Contributions.h"

#include <algorithm>

namespace Shell {

PanelDisplayModel::PanelDisplayModel(const Contributions& contributions, QObject* parent)
    : QObject(parent)
    , m_contributions(contributions)
{
}

void PanelDisplayModel::refresh()
{
    const Contributions::DisplaySlider& source = m_contributions.displaySlider();
    if (!source.adjustable)
        return;
    // Contributions are complete by the first refresh, not at construction.
    if (!m_watching && source.watch) {
        m_watching = true;
        source.watch(this, [this] { read(); });
    }
    if (source.refresh)
        source.refresh();
    read();
}

void PanelDisplayModel::read()
{
    const Contributions::DisplaySlider& source = m_contributions.displaySlider();
    std::optional<AdjustableDisplay> display = source.adjustable ? source.adjustable() : std::nullopt;
    if (display == m_display)
        return;
    m_display = display;
    emit changed();
}

void PanelDisplayModel::setLevel(double level)
{
    if (!m_display)
        return;
    m_display->brightness = std::clamp(level, 0.0, 1.0);
    emit changed();
    const Contributions::DisplaySlider& source = m_contributions.displaySlider();
    if (source.setBrightness)
        source.setBrightness(m_display->id, m_display->brightness);
}

} // namespace Shell
