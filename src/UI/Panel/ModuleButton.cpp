#include "UI/Panel/ModuleButton.h"

#include "UI/Panel/ModuleBackground.h"
#include "UI/Panel/ModuleButtonStyle.h"

#include <QPainterPath>
#include <QVBoxLayout>

namespace UI {

ModuleButton::ModuleButton(QWidget* content, QWidget* parent)
    : QAbstractButton(parent)
    , m_content(content)
    , m_style(new ModuleButtonStyle)
{
    setSizePolicy(content->sizePolicy());
    // The button takes every click; its content only draws.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->setGraphicsEffect(m_style); // the content owns it
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(content);
    connect(this, &QAbstractButton::pressed, m_style, [this] { m_style->setPressed(true); });
    connect(this, &QAbstractButton::released, m_style, [this] { m_style->setPressed(false); });
}

QSize ModuleButton::sizeHint() const
{
    return m_content->sizeHint();
}

bool ModuleButton::hitButton(const QPoint& position) const
{
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), ModuleBackground::cornerRadius, ModuleBackground::cornerRadius);
    return plate.contains(QPointF(position));
}

void ModuleButton::paintEvent(QPaintEvent*)
{
}

} // namespace UI
