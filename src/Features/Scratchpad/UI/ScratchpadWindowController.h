#pragma once

#include "UI/Kit/WindowRoom.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>

namespace Core {
class Defaults;
class ShortcutRegistry;
} // namespace Core

namespace Features::Scratchpad {

class ScratchpadService;
class ScratchpadView;

// The one scratchpad window and its global shortcut. The window is made at
// the first show and only hidden when closed; closing it writes the notes at
// once and keeps its place and size under "TessaryScratchpad". GUI thread.
class ScratchpadWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* frameKey = "TessaryScratchpad";

    ScratchpadWindowController(ScratchpadService& service, Core::Defaults& defaults, QObject* parent = nullptr);
    ~ScratchpadWindowController() override;

    // Nothing before the first show.
    ScratchpadView* window() const;
    bool isShortcutRegistered() const { return m_shortcutID.has_value(); }

    // Where the window opens without a kept frame; before the first show.
    void setRoom(UI::WindowRoom room) { m_room = std::move(room); }
    // Makes the window the first time (at its kept frame, else centred in
    // its room) and brings it to the front.
    void show();
    // The shortcut's press: closes the window when it has the focus, else shows it.
    void toggle();
    // (Re)binds the scratchpad's shortcut (ScratchpadSettings).
    void registerShortcut(Core::ShortcutRegistry& registry);
    // At quit: the notes and, while the window is open, its frame.
    void flush();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWindow();
    void setOnTop(bool onTop);
    void keepFrame();

    ScratchpadService& m_service;
    Core::Defaults& m_defaults;
    UI::WindowRoom m_room;
    QPointer<ScratchpadView> m_window;
    std::optional<uint32_t> m_shortcutID;
    QPointer<Core::ShortcutRegistry> m_registry;
};

} // namespace Features::Scratchpad
