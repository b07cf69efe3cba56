#pragma once

#include <QWidget>

class QAction;
class QSplitter;

namespace UI {

// The content of the large windows: a sidebar on the left and a content area
// on the right. A collapsible sidebar comes with the toggle that the window
// puts first in its toolbar and its View menu.
class SidebarSplitView : public QWidget {
    Q_OBJECT
public:
    struct Width {
        int minimum;
        int maximum;
    };
    static constexpr int contentMinimumWidth = 420;

    SidebarSplitView(QWidget* sidebar, QWidget* content, Width sidebarWidth, bool collapsible, QWidget* parent = nullptr);

    bool isSidebarVisible() const;
    // Nothing when the sidebar cannot collapse.
    QAction* toggleSidebarAction() const { return m_toggle; }
    void toggleSidebar();

    QWidget* sidebar() const { return m_sidebar; }
    QWidget* content() const { return m_content; }

private:
    QSplitter* m_splitter;
    QWidget* m_sidebar;
    QWidget* m_content;
    bool m_collapsible;
    QAction* m_toggle = nullptr;
};

} // namespace UI
