#include "UI/Kit/PageHeading.h"

#include "UI/Kit/TextStyle.h"

namespace UI {

PageHeading::PageHeading(const QString& title, QWidget* parent)
    : QLabel(title, parent)
{
    setTextFormat(Qt::PlainText);
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    TextStyle::setPixelSize(this, 12, QFont::DemiBold);
    TextStyle::setTone(this, TextStyle::Tone::secondary);
}

} // namespace UI
