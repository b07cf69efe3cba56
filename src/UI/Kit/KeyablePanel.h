#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace UI {

// The one frameless floating panel that takes keyboard focus: the panel, the
// palette, the clipboard panel, the hub, large type and the rename field are
// all one of these. Escape calls `onCancel` when it is set and otherwise goes
// where it would have gone. GUI thread.
class KeyablePanel : public QWidget {
    Q_OBJECT
public:
    explicit KeyablePanel(QWidget* parent = nullptr);
    ~KeyablePanel() override;

    void setOnCancel(std::function<void()> onCancel) { m_onCancel = std::move(onCancel); }

    // Shows the panel in front and makes it the key window. `eventTime` is
    // the X11 time of the click or key press that opened it; 0 takes the
    // latest input the application saw. Keys typed since the hot key that
    // opened it are held for it and reach it, in order, once it has focus.
    void present(quint32 eventTime = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void requestFocus();
    void takeHeldKeys();

    std::function<void()> m_onCancel;
    // The time to ask focus with once the window is on screen.
    std::optional<quint32> m_pendingFocusTime;
};

} // namespace UI
