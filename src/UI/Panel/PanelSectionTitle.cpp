#include "UI/Panel/PanelSectionTitle.h"

#include "UI/Kit/TextStyle.h"

namespace UI {

PanelSectionTitle::PanelSectionTitle(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    TextStyle::setPixelSize(this, 12, QFont::DemiBold);
    TextStyle::setTone(this, TextStyle::Tone::secondary);
}

} // namespace UI
