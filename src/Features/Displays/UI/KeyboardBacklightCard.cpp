#include "Features/Displays/UI/KeyboardBacklightCard.h"

#include "Base/Text/WholePercent.h"
#include "Features/Displays/KeyboardBacklightService.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Sliders/PanelLevelSlider.h"
#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Displays {

KeyboardBacklightCard::KeyboardBacklightCard(KeyboardBacklightService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
{
    setObjectName(QStringLiteral("keyboardLightCard"));
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    QLabel* symbol = UI::PanelStyle::symbol(QStringLiteral("light.max"), colours.secondary, 12);
    symbol->setFixedWidth(20);
    symbol->setAlignment(Qt::AlignCenter);
    header->addWidget(symbol);
    header->addWidget(UI::PanelStyle::label(QStringLiteral("Keyboard light"), 12, colours.primary, QFont::Medium));
    header->addStretch(1);
    m_percent = UI::PanelStyle::label(QString(), 10, colours.secondary, QFont::Medium);
    m_percent->setObjectName(QStringLiteral("keyboardLightPercent"));
    header->addWidget(m_percent);
    column->addLayout(header);
    m_slider = new UI::PanelLevelSlider(QStringLiteral("Keyboard light"));
    m_slider->setObjectName(QStringLiteral("keyboardLightSlider"));
    connect(m_slider, &UI::PanelLevelSlider::levelEdited, this, [this](double level) { m_service.set(float(level)); });
    column->addWidget(m_slider);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new UI::PanelCard(content));
    connect(&service, &KeyboardBacklightService::levelChanged, this, &KeyboardBacklightCard::showLevel);
    // Made as the section comes on screen: the level is read now.
    if (service.isAvailable())
        service.refresh();
    showLevel();
}

void KeyboardBacklightCard::showLevel()
{
    const std::optional<float> level = m_service.level();
    // No light, or none read yet: no space at all, not even the card's.
    setVisible(level.has_value() && m_service.isAvailable());
    if (!level)
        return;
    m_percent->setText(Base::WholePercent::text(*level));
    m_slider->setLevel(*level);
}

} // namespace Features::Displays
