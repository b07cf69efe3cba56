#include "UI/Panel/ModuleButton.h"

#include "UI/Panel/ModuleBackground.h"
#include "UI/Panel/ModuleButtonStyle.h"

#include <QPainterPath>
#include <QVBoxLayout>

namespace UI {

ModuleButton::ModuleButton(QWidget* content, QWidget* parent)
    : QAbstractButton(parent)
    , m_content(content)
{
    setSizePolicy(content->sizePolicy());
    // The button takes every click; its content only draws.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(content);
    connect(this, &QAbstractButton::pressed, this, [this] { showPressed(true); });
    connect(this, &QAbstractButton::released, this, [this] { showPressed(false); });
}

void ModuleButton::showPressed(bool pressed)
{
    if (!pressed) {
        m_content->setGraphicsEffect(nullptr); // deletes it
        return;
    }
    auto* style = new ModuleButtonStyle;
    style->setPressed(true);
    m_content->setGraphicsEffect(style); // the content owns it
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
