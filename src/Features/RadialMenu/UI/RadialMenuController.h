#pragma once

#include "Features/RadialMenu/RadialMenuLauncher.h"
#include "Features/RadialMenu/RadialMenuState.h"

#include <QObject>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWidget;

namespace Core {
class ShortcutRegistry;
}

namespace Platform {
class EventTap;
class FrontmostApplication;
class InputTapMaking;
class OwnWindows;
class PointerReader;
} // namespace Platform

namespace Features::RadialMenu {

class RadialMenuModel;
class RadialMenuStore;
class RadialMenuView;
struct RadialWedge;

// The ring at the pointer: opened by its shortcut (held modifiers) or from
// the palette, hub and controls (none held, so clicking at once), it follows
// the pointer sixty times a second while open, and runs the chosen wedge
// after hiding, with focus handed back to the app that was in front. Closing
// (a run, Escape, a click elsewhere, 20 s idle, the shortcut again) drops
// the Escape grab, the poll timer and the click tap. The ring's values are
// y-up; X's root coordinates are flipped at this edge. GUI thread.
class RadialMenuController : public QObject {
    Q_OBJECT
public:
    static inline const QString shortcutOwner = QStringLiteral("radialMenuShortcut");
    static inline const QString escapeOwner = QStringLiteral("radialMenu.escape");
    static inline const QString emptyMessage =
        QStringLiteral("The Radial Menu is empty. Choose its wedges in Settings.");
    static constexpr int pollIntervalMs = 16;

    struct Collaborators {
        RadialMenuStore& store;
        Core::ShortcutRegistry& registry;
        Platform::PointerReader& pointer;
        Platform::InputTapMaking& taps;
        Platform::FrontmostApplication& frontmost;
        // Cuts the ring's window to its disc where nothing shows through.
        Platform::OwnWindows& windows;
        // The visible area of the screen holding a point, both in X's root
        // coordinates; empty when there is no screen.
        std::function<QRect(QPoint)> visibleArea;
        std::function<void(const QString& text, const QString& symbol)> showHUD;
        std::function<void()> openSettings;
        // Whether the desktop shows through windows (a compositor runs).
        bool seeThrough = true;
        QString ownAppID;
    };
    // Runs a wedge, handing focus back to the app identified.
    using Perform = RadialMenuLauncher::Perform;

    RadialMenuController(Collaborators collaborators, RadialMenuModel& model, QObject* parent = nullptr);
    ~RadialMenuController() override;

    Perform perform;
    // Every palette row, for the settings' chooser and suggestions; the
    // menu itself never asks it.
    RadialMenuLauncher::Catalogue catalogue;

    // (Re)binds the store's shortcut, which opens a closed ring and closes
    // an open one; the store calls it again whenever the shortcut changes.
    void registerShortcut();
    // `heldModifiers` in the stored shortcuts' bits; none opens for clicking.
    void open(uint32_t heldModifiers = 0);
    void close();
    bool isOpen() const { return m_state.has_value(); }
    const std::optional<RadialMenuState>& state() const { return m_state; }
    // Made at the first opening and kept.
    QWidget* panel() const { return m_panel; }
    bool isPolling() const;
    bool holdsEscape() const { return m_escapeID.has_value(); }
    bool watchesClicks() const { return m_clickTap != nullptr; }

    // One poll step and one click on the panel; public for the panel and tests.
    void poll();
    void clickedAt(QPoint rootPoint);

private:
    void makePanel();
    void handle(RadialMenuState::Effect effect);
    bool modifiersHeld(uint32_t carbonModifiers) const;
    void startWatchingClicks();
    static QPointF yUp(QPointF rootPoint) { return {rootPoint.x(), -rootPoint.y()}; }

    Collaborators m_collaborators;
    RadialMenuModel& m_model;
    QWidget* m_panel = nullptr;
    RadialMenuView* m_view = nullptr;
    std::optional<RadialMenuState> m_state;
    QTimer* m_timer = nullptr;
    std::optional<uint32_t> m_shortcutID;
    std::optional<uint32_t> m_escapeID;
    std::unique_ptr<Platform::EventTap> m_clickTap;
    std::optional<QString> m_previousApp;
    uint32_t m_heldModifiers = 0;
};

} // namespace Features::RadialMenu
