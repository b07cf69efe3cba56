#pragma once

#include "UI/Kit/KeyablePanel.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;

namespace UI {

// The keyable panel a controller opens by a hot key and closes again: made
// once and kept, hidden as soon as another window becomes active once it has
// had the focus, and while it shows every key pressed in it goes first to
// `handle` (true: used up), so the panel's keys work whichever of its widgets
// has focus. GUI thread.
class KeyedPanel : public QObject {
public:
    explicit KeyedPanel(std::function<bool(const QKeyEvent&)> handle);
    ~KeyedPanel() override;

    // Takes `panel` to show and hide from now on.
    void adopt(KeyablePanel* panel);
    KeyablePanel* panel() const { return m_panel; }
    bool isShown() const;

    void present();
    void hide();
    // Deletes the panel now, for an owner whose view must go before its model.
    void discard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(const QKeyEvent&)> m_handle;
    QPointer<KeyablePanel> m_panel;
    bool m_keysInstalled = false;
};

} // namespace UI
