#pragma once

#include "Shell/MainWindow/MainDestination.h"
#include "Shell/Settings/SettingsPane.h"
#include "UI/Kit/WindowRoom.h"

#include <QMainWindow> // window() hands out the QPointer as a plain pointer
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace Shell {
class Contributions;
class SettingsPanes;
}

namespace UI {

// The settings window: the contributed panes in the sidebar's groups, a
// search field that narrows them and shows the best match (or says that no
// settings match), and the selected pane, made afresh each time it is shown.
// The window is made at the first show and only hidden when closed; which
// pane is selected outlives it; the search lasts while the window is open,
// and opening the window again, or at a pane from elsewhere, clears it. A
// search whose hit lies further down the pane scrolls to it; with no hit the
// title names no pane.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(QWidget*)> windowOpened = {}; // task-bar presence
        std::function<void(QWidget*)> windowClosed = {};
        std::function<void()> quit = {};
        // The main window's pages the sidebar's bottom button leads to; a
        // page this build lacks offers no button.
        std::function<bool(Shell::MainDestination)> hasMainPage = {};
        std::function<void(Shell::MainDestination)> openMainPage = {};
        // Where the window opens: clear of the tray icon as the panel is.
        WindowRoom room = {};
    };

    // What the window shows; kept while the window is closed.
    struct Navigation {
        std::optional<Shell::SettingsPane> pane;
        QString search;
    };

    static constexpr QSize windowSize{780, 600};
    static constexpr QSize contentMinimumSize{480, 520};

    explicit SettingsWindowController(Hooks hooks, QObject* parent = nullptr);
    ~SettingsWindowController() override;

    // Selects the pane when one is given and listed (clearing the search),
    // makes the window the first time, and brings it to the front. A pane
    // this build does not have keeps the pane last shown.
    void show(const std::optional<QString>& pane = std::nullopt);
    // As show(pane), then scrolls to the setting titled `setting` in it and
    // gives it the focus; where the pane is not listed, only shows.
    void show(const QString& pane, const QString& setting);

    // Lists the contributed panes and sections. Before the window is first
    // shown; later panes wait for the next window.
    void addPanes(const Shell::Contributions& contributions);

    QString currentPane() const;
    const Navigation& navigation() const { return m_navigation; }
    QMainWindow* window() const { return m_window; }
    // The listed panes' ids, in the sidebar's order.
    QStringList panes() const;
    const Shell::SettingsPanes& listing() const;
    // The selected pane's view while the window exists.
    QWidget* paneView() const { return m_paneView; }

    // The main-window page a pane's bottom button leads to.
    static std::optional<Shell::MainDestination> mainPageFor(Shell::SettingsPane pane);

private:
    void build();
    QWidget* buildSidebar();
    void fillSidebar();
    void clearSearch();
    void select(Shell::SettingsPane pane);
    void showPane();
    // The pane and its way to the main window, or neither while the search finds no pane.
    void showPaneView(bool shown);
    // Scrolls the pane to the setting of that text; `focus` gives it the keys.
    void revealSetting(const QString& title, bool focus);
    void showBottomButton();

    Hooks m_hooks;
    struct Panes;
    std::unique_ptr<Panes> m_panes;
    Navigation m_navigation;
    QPointer<QMainWindow> m_window;
    QLineEdit* m_search = nullptr;
    QListWidget* m_sidebar = nullptr;
    QPushButton* m_bottomButton = nullptr;
    QVBoxLayout* m_content = nullptr;
    QWidget* m_paneView = nullptr;
};

} // namespace UI
