#include "UI/Monitor/MonitorCaption.h"

#include "UI/Kit/TextStyle.h"

namespace UI {

MonitorCaption::MonitorCaption(const QString& text, const QColor& tint, QWidget* parent)
    : ElidedLabel(text, parent)
    , m_tint(tint)
{
    TextStyle::setPixelSize(this, 11);
    QPalette tinted = palette();
    tinted.setColor(QPalette::WindowText, tint);
    setPalette(tinted);
}

} // namespace UI
