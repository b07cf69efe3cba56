#include "Features/SystemMonitor/UI/DisclosureGroup.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace Features::SystemMonitor {

DisclosureGroup::DisclosureGroup(const QString& title, QWidget* content, bool expanded,
                                 std::function<void(bool)> toggled, QWidget* parent)
    : QWidget(parent)
    , m_header(new QToolButton)
    , m_content(content)
    , m_toggled(std::move(toggled))
{
    m_header->setText(title);
    m_header->setCheckable(true);
    m_header->setAutoRaise(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QFont font = m_header->font();
    font.setPixelSize(12);
    m_header->setFont(font);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_header, 0, Qt::AlignLeft);
    stack->addWidget(m_content);
    setExpanded(expanded);
    connect(m_header, &QToolButton::toggled, this, [this](bool on) {
        setExpanded(on);
        if (m_toggled)
            m_toggled(on);
    });
}

bool DisclosureGroup::isExpanded() const
{
    return m_header->isChecked();
}

void DisclosureGroup::setExpanded(bool expanded)
{
    const QSignalBlocker quiet(m_header);
    m_header->setChecked(expanded);
    m_header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_content->setVisible(expanded);
}

} // namespace Features::SystemMonitor
