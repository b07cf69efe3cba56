#include "UI/Settings/SettingsSlider.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace UI {

SettingsSlider::SettingsSlider(Range range, double value, Caption caption, QWidget* parent, int sliderWidth,
                               int captionWidth)
    : QWidget(parent)
    , m_range(range)
    , m_caption(std::move(caption))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, int(std::lround((range.maximum - range.minimum) / range.step)));
    m_slider->setFixedWidth(sliderWidth);
    m_label = new QLabel(this);
    m_label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (captionWidth > 0) {
        m_label->setFixedWidth(captionWidth);
        m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    row->addWidget(m_slider);
    row->addWidget(m_label);
    setValue(value);
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) {
        showCaption();
        emit valueChanged(valueAt(position));
        if (!m_slider->isSliderDown())
            emit settled(valueAt(position));
    });
    connect(m_slider, &QSlider::sliderReleased, this, [this] { emit settled(this->value()); });
}

double SettingsSlider::valueAt(int position) const
{
    return m_range.minimum + position * m_range.step;
}

double SettingsSlider::value() const
{
    return valueAt(m_slider->value());
}

void SettingsSlider::setValue(double value)
{
    const double clamped = std::clamp(value, m_range.minimum, m_range.maximum);
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(int(std::lround((clamped - m_range.minimum) / m_range.step)));
    showCaption();
}

QString SettingsSlider::caption() const
{
    return m_label->text();
}

void SettingsSlider::showCaption()
{
    m_label->setText(m_caption ? m_caption(value()) : QString());
}

QString SettingsSlider::seconds(double value, int decimals)
{
    return QString::number(value, 'f', decimals) + QLatin1Char('s');
}

} // namespace UI
