#include "UI/Panel/Buttons/PanelLinkButton.h"

#include "UI/Kit/TextStyle.h"

namespace UI {

PanelLinkButton::PanelLinkButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    TextStyle::setPixelSize(this, 11);
    QPalette link = palette();
    link.setColor(QPalette::ButtonText, link.color(QPalette::Link));
    setPalette(link);
    setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; }"));
}

} // namespace UI
