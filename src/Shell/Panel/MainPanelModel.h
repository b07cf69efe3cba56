#pragma once

#include "Core/Settings/Records/PanelSection.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace Shell {

class PanelSectionAvailability;
class PanelTileDrag;

// What the drop-down panel shows: the sections it offers, the section whose
// detail is open (none is the home page), the section chosen last, whether
// the home page may show its two sliders, and the home grid's tile drag.
// After every reload the open detail is one of the offered sections, and so
// is the chosen section whenever any is offered. Each published value is
// assigned only when it changes. GUI thread only.
class MainPanelModel : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit MainPanelModel(const PanelSectionAvailability& availability, Clock clock = &std::chrono::steady_clock::now,
                            QObject* parent = nullptr);
    ~MainPanelModel() override;

    Core::PanelSection section() const { return m_section; }
    void setSection(Core::PanelSection section);
    const std::optional<Core::PanelSection>& detail() const { return m_detail; }
    void setDetail(const std::optional<Core::PanelSection>& detail);
    const QList<Core::PanelSection>& available() const { return m_available; }
    bool showsDisplaySlider() const { return m_showsDisplaySlider; }
    bool showsSoundSlider() const { return m_showsSoundSlider; }
    PanelTileDrag& tiles() const { return *m_tiles; }
    const PanelSectionAvailability& availability() const { return m_availability; }

    // Opens the section's detail when the panel offers it; otherwise only
    // reloads.
    void select(Core::PanelSection section);
    // Reads the offered sections and both slider switches afresh.
    void reload();
    // One step back for Escape: a drag is cancelled, else an open detail
    // closes. True when nothing was left to step back from, so the panel
    // is to be hidden.
    bool escape();

signals:
    void sectionChanged();
    void detailChanged();
    void availableChanged();
    void showsDisplaySliderChanged();
    void showsSoundSliderChanged();

private:
    void keepSelectionValid();

    const PanelSectionAvailability& m_availability;
    Clock m_clock;
    Core::PanelSection m_section = Core::PanelSection::volume;
    std::optional<Core::PanelSection> m_detail;
    QList<Core::PanelSection> m_available;
    bool m_showsDisplaySlider = true;
    bool m_showsSoundSlider = true;
    PanelTileDrag* m_tiles;
};

} // namespace Shell
