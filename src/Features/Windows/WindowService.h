#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Applications/RunningApplication.h"
#include "Features/Windows/WindowLayout.h"
#include "Features/Windows/WindowManager.h"

#include <QObject>
#include <QStringList>

#include <optional>

namespace Core {
class Defaults;
class ShortcutRegistry;
} // namespace Core

namespace Platform {
class RunningApplications;
}

namespace Features::Windows {

// The window shortcuts and moves behind them: registers the person's
// shortcuts for filling the screen, the positions, the displays and putting
// back; runs the moves and turns a failure into one sentence (`lastError`);
// holds the saved layouts. GUI thread.
class WindowService : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        Core::Defaults& defaults;
        Core::ShortcutRegistry& registry;
        Platform::WindowSystem& windows;
        Platform::RunningApplications& running;
        qint32 ownPid = 0; // never captured in a layout
    };

    explicit WindowService(const Dependencies& dependencies, QObject* parent = nullptr);
    ~WindowService() override;

    static inline const QString maximiseOwner = QStringLiteral("maximiseWindowShortcut");
    static inline const QString positionOwnerPrefix = QStringLiteral("windowPositionShortcuts.");
    static inline const QString displayOwnerPrefix = QStringLiteral("windowDisplayShortcuts.");
    static inline const QString restoreOwner = QStringLiteral("windowRestoreShortcut");

    void registerShortcuts();
    void maximise();
    // `target`: the window to act on, else the focused one.
    void move(WindowPosition position, const std::optional<WindowManager::FocusedWindow>& target = std::nullopt);
    void moveToDisplay(int offset, const std::optional<WindowManager::FocusedWindow>& target = std::nullopt);
    void restoreLast(const std::optional<WindowManager::FocusedWindow>& target = std::nullopt);
    // Why windows cannot be moved here at all, as a row's requirement.
    static inline const QString unavailableRequirement =
        QStringLiteral("Moving windows needs a window manager that follows the desktop conventions");
    void applySuggestedShortcuts();
    void clearShortcuts();
    bool hasAnyShortcut() const;

    // Saves the snapped main windows of the running apps as a new layout,
    // refused once the store is full.
    void captureLayout(const QString& name);
    // Moves each running app of the layout; never starts one.
    void apply(const WindowLayout& layout);
    void removeLayout(const WindowLayout& layout);

    static inline const QString layoutLimitSentence
        = QStringLiteral("That is as many as Tessary keeps. Remove one to capture another.");

    const std::optional<QString>& lastError() const { return m_lastError; }
    // "Left half (Alt+Super+Left)": each window shortcut the registry refused.
    const QStringList& refusedShortcuts() const { return m_refused; }
    const QList<WindowLayout>& layouts() const { return m_layouts; }
    WindowManager& manager() { return m_manager; }

signals:
    void changed();

private:
    void unregisterAll();
    std::optional<uint32_t> bind(const Core::GlobalShortcut& shortcut, const QString& owner, const QString& title,
                                 std::function<void()> handler);
    void publish(std::optional<QString> error);
    std::optional<LayoutSlot> slotOf(const Platform::RunningApplication& app);
    void saveLayouts();

    Core::Defaults& m_defaults;
    Core::ShortcutRegistry& m_registry;
    Platform::WindowSystem& m_windows;
    Platform::RunningApplications& m_running;
    qint32 m_ownPid;
    WindowManager m_manager;
    QList<uint32_t> m_ids;
    QStringList m_refused;
    std::optional<QString> m_lastError;
    QList<WindowLayout> m_layouts;
};

} // namespace Features::Windows
