#include "UI/Panel/PanelButton.h"

#include "UI/Panel/PanelButtonStyle.h"

#include <QPainter>

namespace UI {

PanelButton::PanelButton(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PanelButton::sizeHint() const
{
    return PanelButtonStyle::sizeFor(text(), font());
}

void PanelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PanelButtonStyle::paint(painter, QRectF(rect()), text(), palette(), isDown(), isEnabled());
}

} // namespace UI
