#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

namespace Platform {
class OwnWindows;
class HotKeyBackend;
}

namespace UI {

class LargeTypeView;

// Shows a short text as large as the screen allows, over the whole screen
// that holds the pointer. Any key, a click, or the window losing focus closes
// it; while it is up every key press goes to it and no further. GUI thread
// only.
class LargeTypeController : public QObject {
    Q_OBJECT
public:
    // The frame of the screen to cover; nothing without a screen.
    using ScreenFrame = std::function<std::optional<QRect>()>;

    // `heldKeys`: the hot keys' backend, which holds keys typed right after
    // a hot key for the panel; none in tests.
    LargeTypeController(Platform::OwnWindows& windows, Platform::HotKeyBackend* heldKeys,
                        ScreenFrame screen = defaultScreen(), QObject* parent = nullptr);
    ~LargeTypeController() override;

    static ScreenFrame defaultScreen();

    // Blank text, or no screen, leaves whatever is shown as it is.
    void show(const QString& text);
    // Harmless when nothing is shown.
    void close();

    // The window on screen, if any.
    LargeTypeView* panel() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Platform::OwnWindows& m_windows;
    ScreenFrame m_screen;
    QPointer<LargeTypeView> m_panel;
    Platform::HotKeyBackend* m_heldKeys;
    bool m_watchingKeys = false;
};

} // namespace UI
