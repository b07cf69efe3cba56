#pragma once

#include "Features/WindowSwitcher/UI/DockPreviewEntry.h"

namespace Features::WindowSwitcher {

// A window of the preview as one line: its symbol, its title and, while
// hovered, the close control; 24 points high.
class DockPreviewRow : public DockPreviewEntry {
    Q_OBJECT
public:
    static constexpr int height = 24;

    DockPreviewRow(const SwitcherWindow& window, const SwitcherApp& app, Action onRaise, Action onClose,
                   QWidget* parent = nullptr);

protected:
    qreal hoverRadius() const override { return 6; }
};

} // namespace Features::WindowSwitcher
