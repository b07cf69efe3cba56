#include "UI/Kit/SidebarSplitView.h"

#include "UI/Kit/Symbols.h"

#include <QAction>
#include <QHBoxLayout>
#include <QSplitter>

namespace UI {

SidebarSplitView::SidebarSplitView(QWidget* sidebar, QWidget* content, Width sidebarWidth, bool collapsible, QWidget* parent)
    : QWidget(parent)
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_sidebar(sidebar)
    , m_content(content)
    , m_collapsible(collapsible)
{
    sidebar->setMinimumWidth(sidebarWidth.minimum);
    sidebar->setMaximumWidth(sidebarWidth.maximum);
    content->setMinimumWidth(contentMinimumWidth);
    m_splitter->addWidget(sidebar);
    m_splitter->addWidget(content);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // Collapsing goes through the toggle only, never by dragging to nothing.
    m_splitter->setCollapsible(0, false);
    m_splitter->setCollapsible(1, false);
    m_splitter->setChildrenCollapsible(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    if (collapsible) {
        m_toggle = new QAction(Symbols::icon(QStringLiteral("sidebar.left")), QStringLiteral("Toggle Sidebar"), this);
        // Control-Command-S in Qt's terms: Meta+Ctrl+S on Linux.
        m_toggle->setShortcut(QKeySequence(Qt::META | Qt::CTRL | Qt::Key_S));
        connect(m_toggle, &QAction::triggered, this, &SidebarSplitView::toggleSidebar);
    }
}

bool SidebarSplitView::isSidebarVisible() const
{
    return !m_sidebar->isHidden();
}

void SidebarSplitView::toggleSidebar()
{
    if (m_collapsible)
        m_sidebar->setVisible(m_sidebar->isHidden());
}

} // namespace UI
