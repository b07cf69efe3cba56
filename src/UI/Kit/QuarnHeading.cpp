#include "UI/Kit/QuarnHeading.h"

#include "UI/Kit/TextStyle.h"

namespace UI {

QuarnHeading::QuarnHeading(const QString& title, QWidget* parent)
    : QLabel(title, parent)
{
    setTextFormat(Qt::PlainText);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    TextStyle::setPixelSize(this, 12, QFont::DemiBold);
    TextStyle::setTone(this, TextStyle::Tone::secondary);
}

} // namespace UI
