#include "UI/Panel/PanelCard.h"

#include <QVBoxLayout>

namespace UI {

PanelCard::PanelCard(QWidget* content, QWidget* parent)
    : ModuleBackground(parent)
    , m_content(content)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(0);
    stack->addWidget(m_content);
}

} // namespace UI
