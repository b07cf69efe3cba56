#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

namespace Core {
class Defaults;
class ShortcutRegistry;
}

namespace Platform {
class OwnWindows;
class Pasteboard;
} // namespace Platform

namespace Features::Shelf {

class ShelfModel;
class ShelfPanel;
class ShelfService;

// Owns the shelf's panel, made at its first showing and placed then only: 24
// px inside the right edge of the primary screen, centred vertically. After a
// drag out and when the shelf empties it hides, unless pinned. GUI thread.
class ShelfPanelController : public QObject {
    Q_OBJECT
public:
    ShelfPanelController(ShelfService& service, Core::Defaults& defaults, Platform::Pasteboard& pasteboard,
                         Platform::OwnWindows& windows, QObject* parent = nullptr);
    ~ShelfPanelController() override;

    // Takes vanished files off first, then brings the panel up without
    // taking the focus.
    void show();
    // Hides a visible panel, else shows it.
    void toggle();
    // Absent until the first showing.
    ShelfPanel* panel() const;
    ShelfModel& model();

    // Binds "shelf.shortcut" anew, releasing the earlier one.
    void registerShortcut(Core::ShortcutRegistry& registry);
    bool isShortcutRegistered() const { return m_shortcutID.has_value(); }

    static constexpr int edgeInset = 24;

private:
    void hideUnlessPinned();

    ShelfService& m_service;
    Core::Defaults& m_defaults;
    Platform::Pasteboard& m_pasteboard;
    Platform::OwnWindows& m_windows;
    std::unique_ptr<ShelfModel> m_model;
    QPointer<ShelfPanel> m_panel;
    Core::ShortcutRegistry* m_registry = nullptr;
    std::optional<uint32_t> m_shortcutID;
};

} // namespace Features::Shelf
