#pragma once

#include "UI/Panel/Buttons/ModuleBackground.h"

#include <QString>

#include <optional>

namespace UI {

class ControlCentreSlider;

// A titled slider on the module plate: the title with an optional detail at
// the right end of its line, and below it a capsule slider 26 tall. The line
// is drawn on the plate rather than through labels, which would lay their
// text out afresh on every opening.
class SliderModule : public ModuleBackground {
public:
    SliderModule(const QString& title, const QString& symbol, const std::optional<QString>& detail,
                 QWidget* parent = nullptr);

    ControlCentreSlider* slider() const { return m_slider; }
    void setDetail(const std::optional<QString>& detail);
    const std::optional<QString>& detail() const { return m_detail; }

    static constexpr int sliderHeight = 26;
    static constexpr int padding = 12;

protected:
    void drawOnPlate(QPainter& painter) const override;

private:
    QFont titleFont() const;
    QFont detailFont() const;
    int lineHeight() const;

    QString m_title;
    std::optional<QString> m_detail;
    ControlCentreSlider* m_slider;
};

} // namespace UI
