#include "UI/Panel/SliderModule.h"

#include "UI/Kit/TextStyle.h"
#include "UI/Panel/ControlCentreSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace UI {

SliderModule::SliderModule(const QString& title, const QString& symbol, const std::optional<QString>& detail,
                           QWidget* parent)
    : ModuleBackground(parent)
    , m_detail(TextStyle::label(QString(), 11, this, TextStyle::Tone::secondary))
    , m_slider(new ControlCentreSlider(symbol, title, sliderHeight, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->addWidget(TextStyle::label(title, 12, this, TextStyle::Tone::primary, QFont::DemiBold));
    titleLine->addStretch(1);
    titleLine->addWidget(m_detail);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(8);
    stack->addLayout(titleLine);
    stack->addWidget(m_slider);
    setDetail(detail);
}

void SliderModule::setDetail(const std::optional<QString>& detail)
{
    m_detail->setText(detail.value_or(QString()));
    m_detail->setVisible(detail.has_value());
}

} // namespace UI
