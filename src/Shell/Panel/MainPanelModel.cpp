#include "Shell/Panel/MainPanelModel.h"

#include "Core/Settings/Defaults.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Panel/PanelTileDrag.h"

namespace Shell {

MainPanelModel::MainPanelModel(const PanelSectionAvailability& availability, Clock clock, QObject* parent)
    : QObject(parent)
    , m_availability(availability)
    , m_clock(std::move(clock))
    , m_available(availability.available())
    , m_showsDisplaySlider(availability.defaults().panelShowsDisplaySlider())
    , m_showsSoundSlider(availability.defaults().panelShowsSoundSlider())
    , m_tiles(new PanelTileDrag(this))
{
}

MainPanelModel::~MainPanelModel() = default;

void MainPanelModel::setSection(Core::PanelSection section)
{
    if (m_section == section)
        return;
    m_section = section;
    emit sectionChanged();
}

void MainPanelModel::setDetail(const std::optional<Core::PanelSection>& detail)
{
    if (m_detail == detail)
        return;
    m_detail = detail;
    emit detailChanged();
}

void MainPanelModel::select(Core::PanelSection section)
{
    reload();
    if (!m_available.contains(section))
        return;
    setSection(section);
    setDetail(section);
}

void MainPanelModel::reload()
{
    const QList<Core::PanelSection> available = m_availability.available();
    if (available != m_available) {
        m_available = available;
        emit availableChanged();
    }
    const Core::Defaults& defaults = m_availability.defaults();
    if (const bool shows = defaults.panelShowsDisplaySlider(); shows != m_showsDisplaySlider) {
        m_showsDisplaySlider = shows;
        emit showsDisplaySliderChanged();
    }
    if (const bool shows = defaults.panelShowsSoundSlider(); shows != m_showsSoundSlider) {
        m_showsSoundSlider = shows;
        emit showsSoundSliderChanged();
    }
    keepSelectionValid();
}

bool MainPanelModel::escape()
{
    if (m_tiles->isDragging()) {
        m_tiles->reset(m_clock());
        return false;
    }
    if (!m_detail)
        return true;
    setDetail(std::nullopt);
    return false;
}

void MainPanelModel::keepSelectionValid()
{
    if (m_detail && !m_available.contains(*m_detail))
        setDetail(std::nullopt);
    if (!m_available.isEmpty() && !m_available.contains(m_section))
        setSection(m_available.first());
}

} // namespace Shell
