#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QMainWindow;
class QStackedWidget;

namespace Shell {
class Contributions;
}

namespace UI {

// The settings window: the panes contributed to it in a sidebar, in the
// sidebar's fixed order, opened at a pane or at the one it last showed.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(QWidget*)> windowOpened; // task-bar presence
        std::function<void(QWidget*)> windowClosed;
        std::function<void()> quit;
    };

    explicit SettingsWindowController(Hooks hooks, QObject* parent = nullptr);
    ~SettingsWindowController() override;

    // A pane this build does not have keeps the pane last shown.
    void show(const std::optional<QString>& pane = std::nullopt);

    // Lists the contributed panes. Before the window is first shown; later
    // panes wait for the next window.
    void addPanes(const Shell::Contributions& contributions);

    QString currentPane() const { return m_pane; }
    QMainWindow* window() const { return m_window; }
    QStringList panes() const;

private:
    void build();
    void select(const QString& pane);

    Hooks m_hooks;
    struct Panes;
    std::unique_ptr<Panes> m_panes;
    QPointer<QMainWindow> m_window;
    QListWidget* m_sidebar = nullptr;
    QStackedWidget* m_content = nullptr;
    QString m_pane;
};

} // namespace UI
