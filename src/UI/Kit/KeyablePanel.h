#pragma once

#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace Platform {
class HotKeyBackend;
class OwnWindows;
} // namespace Platform

namespace UI {

// The one frameless floating panel that takes keyboard focus: the panel, the
// palette, the clipboard panel, the hub, large type and the rename field are
// all one of these. Escape calls `onCancel` when it is set and otherwise goes
// where it would have gone. A panel a hot key may open is given the hot keys'
// backend, which holds the keys typed right after the hot key for it; others
// are given none. GUI thread.
class KeyablePanel : public QWidget {
    Q_OBJECT
public:
    KeyablePanel(Platform::OwnWindows& windows, Platform::HotKeyBackend* heldKeys, QWidget* parent = nullptr);
    ~KeyablePanel() override;

    void setOnCancel(std::function<void()> onCancel) { m_onCancel = std::move(onCancel); }

    // Shows the panel in front and makes it the key window. `eventTime` is
    // the X11 time of the click or key press that opened it; 0 takes the
    // latest input the application saw. Keys typed since the hot key that
    // opened it are held for it and reach it, in order, once it has focus.
    void present(quint32 eventTime = 0);
    // Whether a deactivation Qt reports is the focus gone elsewhere: the
    // keyboard focus reached the panel since it last showed and is no longer
    // on it (`Platform::OwnWindows::hasLostFocus`). Qt takes a panel for
    // active as soon as it sees its own request for the focus, before the
    // window manager has given it, and a window that never had the focus has
    // lost none; and Qt may deliver the end of an earlier wait for the focus
    // after the focus has come, so the server is asked where it is now.
    bool hasLostFocus() const;
    Platform::OwnWindows& ownWindows() const { return m_windows; }

    // For a panel that is one rounded card filling its window. Where the
    // desktop cannot show through a window (X11 without a compositing
    // manager) its see-through corners would come out black and the server
    // would draw the whole window through an offscreen copy: there the panel
    // is opaque instead, its background the palette's window colour, and cut
    // to the card's shape. Before the panel is first shown.
    void setCornerRadius(qreal radius);
    // The same where `seeThroughShows` says whether the desktop shows
    // through windows.
    void setCornerRadius(qreal radius, bool seeThroughShows);
    // Whether what lies behind shows through the panel's clear parts; false
    // once it is opaque and cut to its corners.
    bool isSeeThrough() const { return testAttribute(Qt::WA_TranslucentBackground); }
    // The shape the window was last cut to, at the size it then had; empty
    // while it is whole.
    const QRegion& cornerShape() const { return m_cornerShape; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void requestFocus();
    void takeHeldKeys();
    QRegion shapeAt(qreal devicePixelRatio) const;
    void cutToCorners();

    Platform::OwnWindows& m_windows;
    Platform::HotKeyBackend* m_heldKeys;
    std::function<void()> m_onCancel;
    // The time to ask focus with once the window is on screen.
    std::optional<quint32> m_pendingFocusTime;
    // Looks again for the focus the held keys wait for.
    QTimer m_focusWait;
    int m_focusLooks = 0;
    // Set while the window is opaque and cut to rounded corners.
    std::optional<qreal> m_cutCornerRadius;
    QRegion m_cornerShape;
};

} // namespace UI
