#pragma once

#include "Shell/MainWindow/MainDestination.h"
#include "Shell/MainWindow/MainWindowNavigation.h"
#include "UI/Kit/WindowRoom.h"
#include "UI/MainWindow/MainDetailView.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

#include "UI/MainWindow/MainWindow.h"

class QScreen;

namespace Shell {
class Contributions;
}

namespace UI {

// Owns the main window: builds it on first use, shows it at a page, starts
// and stops what only a visible page needs, and reports every change of the
// visible page so the service demand can follow. The pages and what they run
// come from the features' contributions.
class MainWindowController : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        Shell::MainWindowNavigation::CollapsedGroupsStore collapsedGroups;
        std::function<void(const std::optional<QString>& pane)> openSettings;
        std::function<void()> quit;
        std::function<void(QWidget*)> windowOpened; // task-bar presence
        std::function<void(QWidget*)> windowClosed;
        // A while after the window closed, once its page is gone: memory the
        // pages freed can go back to the system.
        std::function<void()> pagesClosed;
        // Where the window opens and is kept: clear of the tray icon as the
        // panel is.
        WindowRoom room;
    };

    MainWindowController(const Shell::Contributions& contributions, Hooks hooks, QObject* parent = nullptr);
    ~MainWindowController() override;

    void show(std::optional<Shell::MainDestination> destination = std::nullopt);
    // The window is visible and shows its System page.
    bool showsSystem() const;
    std::optional<Shell::MainDestination> entered() const { return m_entered; }

    Shell::MainWindowNavigation& navigation() { return m_navigation; }
    MainWindow* window() const { return m_window; }
    MainDetailView* detail() const { return m_detail; }

    // Called after the entered page changes and after the window closes.
    std::function<void()> onConsumersChanged;

    // 1040 wide; the visible height less 60, kept within 680 to 800.
    static int initialHeight(std::optional<int> visibleHeight);

private:
    void build();
    void dropWindow();
    void enter(Shell::MainDestination destination, bool force);
    void leave(Shell::MainDestination destination);
    void windowWillClose();
    bool windowIsVisible() const;

    const Shell::Contributions& m_contributions;
    Hooks m_hooks;
    Shell::MainWindowNavigation m_navigation;
    QPointer<MainWindow> m_window;
    QPointer<MainDetailView> m_detail;
    // Where the person left the window, for the one built when it shows again.
    std::optional<QRect> m_closedGeometry;
    bool m_closedWithoutSidebar = false;
    std::optional<Shell::MainDestination> m_entered;
};

} // namespace UI
