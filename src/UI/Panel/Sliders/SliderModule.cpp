#include "UI/Panel/Sliders/SliderModule.h"

#include "UI/Kit/TextStyle.h"
#include "UI/Panel/Sliders/ControlCentreSlider.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

namespace UI {

SliderModule::SliderModule(const QString& title, const QString& symbol, const std::optional<QString>& detail,
                           QWidget* parent)
    : ModuleBackground(parent)
    , m_title(title)
    , m_slider(new ControlCentreSlider(symbol, title, sliderHeight, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(title);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(8);
    // The title line, drawn by the module itself.
    stack->addSpacing(lineHeight());
    stack->addWidget(m_slider);
    setDetail(detail);
}

void SliderModule::setDetail(const std::optional<QString>& detail)
{
    m_detail = detail;
    setAccessibleDescription(detail.value_or(QString()));
    forgetDrawing();
}

QFont SliderModule::titleFont() const
{
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont SliderModule::detailFont() const
{
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

int SliderModule::lineHeight() const
{
    return std::max(QFontMetrics(titleFont()).height(), QFontMetrics(detailFont()).height());
}

void SliderModule::drawOnPlate(QPainter& painter) const
{
    QRect line(padding, padding, width() - 2 * padding, lineHeight());
    constexpr int oneLine = Qt::AlignVCenter | Qt::TextSingleLine;
    if (m_detail) {
        painter.setFont(detailFont());
        painter.setPen(TextStyle::colour(this, TextStyle::Tone::secondary));
        const int detailWidth = std::min(painter.fontMetrics().horizontalAdvance(*m_detail), line.width());
        painter.drawText(line, Qt::AlignRight | oneLine, *m_detail);
        line.setRight(line.right() - detailWidth);
    }
    painter.setClipRect(line);
    painter.setFont(titleFont());
    painter.setPen(TextStyle::colour(this, TextStyle::Tone::primary));
    painter.drawText(line, Qt::AlignLeft | oneLine, m_title);
}

} // namespace UI
