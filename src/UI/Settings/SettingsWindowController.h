#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QListWidget;
class QMainWindow;
class QStackedWidget;

namespace UI {

// The settings window: its panes in a fixed sidebar, opened at a pane or at
// the one it last showed. Only the panes whose features are part of the
// build are listed.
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

    QString currentPane() const { return m_pane; }
    QMainWindow* window() const { return m_window; }
    static QStringList panes();

private:
    void build();
    void select(const QString& pane);

    Hooks m_hooks;
    QPointer<QMainWindow> m_window;
    QListWidget* m_sidebar = nullptr;
    QStackedWidget* m_content = nullptr;
    QString m_pane;
};

} // namespace UI
