#include "UI/Panel/Sliders/PanelLevelSlider.h"

#include <algorithm>
#include <cmath>

namespace UI {

PanelLevelSlider::PanelLevelSlider(const QString& accessibleLabel, double maximum, QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
    , m_maximum(maximum)
{
    setRange(0, int(std::lround(maximum * resolution)));
    setAccessibleName(accessibleLabel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(18);
    connect(this, &QSlider::valueChanged, this, [this](int step) {
        if (!m_setting)
            emit levelEdited(double(step) / resolution);
    });
    connect(this, &QSlider::sliderReleased, this, [this] {
        if (m_pending >= 0) {
            const double pending = m_pending;
            m_pending = -1;
            setLevel(pending);
        }
    });
}

double PanelLevelSlider::level() const
{
    return double(value()) / resolution;
}

void PanelLevelSlider::setLevel(double level)
{
    if (isSliderDown()) {
        m_pending = level;
        return;
    }
    m_setting = true;
    setValue(int(std::lround(std::clamp(level, 0.0, m_maximum) * resolution)));
    m_setting = false;
}

void PanelLevelSlider::setCeiling(double maximum)
{
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    m_setting = true;
    setRange(0, int(std::lround(maximum * resolution)));
    m_setting = false;
}

void PanelLevelSlider::edit(double level)
{
    setValue(int(std::lround(std::clamp(level, 0.0, m_maximum) * resolution)));
}

} // namespace UI
