#include "Features/Displays/UI/DisplaySpeakerRow.h"

#include "Features/Displays/DisplaysSectionModel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Sliders/PanelLevelSlider.h"
#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Displays {

DisplaySpeakerRow::DisplaySpeakerRow(const Display& display, std::function<void(double)> onChange, QWidget* parent)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("speakerRow"));
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_symbol = new QLabel;
    m_symbol->setFixedSize(30, 22);
    m_symbol->setAlignment(Qt::AlignCenter);
    row->addWidget(m_symbol);
    auto* text = new QWidget;
    text->setFixedWidth(124);
    auto* lines = new QVBoxLayout(text);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(1);
    lines->addWidget(UI::PanelStyle::label(QStringLiteral("Monitor speakers"), 11, colours.secondary));
    m_level = UI::PanelStyle::label(QString(), 10, colours.tertiary);
    m_level->setObjectName(QStringLiteral("speakerLevel"));
    lines->addWidget(m_level);
    row->addWidget(text);
    m_slider = new UI::PanelLevelSlider(display.name + QStringLiteral(" speaker volume"));
    m_slider->setObjectName(QStringLiteral("speakerSlider"));
    connect(m_slider, &UI::PanelLevelSlider::levelEdited, this, [this](double level) {
        if (m_onChange)
            m_onChange(level);
    });
    row->addWidget(m_slider, 1);
    showLevel(display);
}

void DisplaySpeakerRow::showLevel(const Display& display)
{
    const double level = display.speakerVolume.value_or(0);
    const QString symbol = DisplaysSectionModel::speakerSymbol(level);
    if (symbol != m_symbolName) {
        m_symbolName = symbol;
        m_symbol->setPixmap(UI::Symbols::tinted(symbol, UI::PanelColours::from(palette()).secondary, 13,
                                                devicePixelRatioF()));
    }
    m_level->setText(DisplaysSectionModel::speakerText(level));
    m_slider->setLevel(level);
}

} // namespace Features::Displays
