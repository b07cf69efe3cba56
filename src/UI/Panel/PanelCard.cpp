#include "UI/Panel/PanelCard.h"

#include <QVBoxLayout>

namespace UI {

PanelCard::PanelCard(QWidget* content, QWidget* parent)
    : ModuleBackground(parent)
    , m_content(content)
{
    // Its height follows its width (wrapped lines): a card held to the height
    // it wants at its preferred width cuts those lines when it is narrower.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(0);
    stack->addWidget(m_content);
}

} // namespace UI
