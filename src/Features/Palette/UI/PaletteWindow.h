#pragma once

#include "Features/Palette/Engine/PalettePanel.h"

#include "UI/Kit/KeyablePanel.h"

namespace Platform {
class HotKeyBackend;
class OwnWindows;
}

namespace UI {
class FileIconCache;
}

namespace Features::Palette {

class CommandPaletteController;
class CommandPaletteView;

// The palette's floating key panel, made once and then only shown and
// hidden; it asks the window manager for the keyboard with the time of the
// latest input. Every key pressed in it goes to the controller first; what
// the controller leaves goes on to the field. Losing the keyboard closes
// the palette. Dragging its background moves it.
class PaletteWindow : public UI::KeyablePanel, public PalettePanel {
public:
    PaletteWindow(Platform::OwnWindows& windows, CommandPaletteController& controller, UI::FileIconCache& icons,
                  Platform::HotKeyBackend* heldKeys);

    bool isShowing() const override { return isVisible(); }
    void present() override;
    void orderOut() override { hide(); }
    bool caretIsAtEnd() const override;

    CommandPaletteView* view() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A press on the background (not on the field or a row) moves the window.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void place();

    CommandPaletteController& m_controller;
    CommandPaletteView* m_view;
};

} // namespace Features::Palette
