#pragma once

#include "UI/Panel/ModuleBackground.h"

#include <QLabel>

#include <optional>

namespace UI {

class ControlCentreSlider;

// A titled slider on the module plate: the title with an optional detail at
// the right end of its line, and below it a capsule slider 26 tall.
class SliderModule : public ModuleBackground {
public:
    SliderModule(const QString& title, const QString& symbol, const std::optional<QString>& detail,
                 QWidget* parent = nullptr);

    ControlCentreSlider* slider() const { return m_slider; }
    void setDetail(const std::optional<QString>& detail);
    // Nothing when there is no detail.
    QLabel* detailLabel() const { return m_detail->isHidden() ? nullptr : m_detail; }

    static constexpr int sliderHeight = 26;

private:
    QLabel* m_detail;
    ControlCentreSlider* m_slider;
};

} // namespace UI
