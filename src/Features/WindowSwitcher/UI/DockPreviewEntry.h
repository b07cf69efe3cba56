#pragma once

#include "Features/WindowSwitcher/SwitcherApp.h"
#include "Features/WindowSwitcher/SwitcherWindow.h"

#include <QWidget>

#include <functional>

class QToolButton;

namespace Features::WindowSwitcher {

// One window of the task-bar preview, as a row or a card: its whole shape
// raises the window on a click; its close control, shown only while the
// pointer is over it, and a middle click released inside close it. To
// assistive software it is one button named by `label`, with a "Close
// window" action (`DockPreviewEntryAccessible`).
class DockPreviewEntry : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void(const SwitcherWindow&)>;

    DockPreviewEntry(const SwitcherWindow& window, const SwitcherApp& app, Action onRaise, Action onClose,
                     QWidget* parent = nullptr);

    // The title shown (the window's, else the app's name), with
    // ", minimised" for a minimised window.
    static QString label(const SwitcherWindow& window, const SwitcherApp& app);
    static QString displayTitle(const SwitcherWindow& window, const SwitcherApp& app);

    const SwitcherWindow& window() const { return m_window; }
    bool isHovering() const { return m_hovering; }
    QToolButton* closeButton() const { return m_close; }
    void raiseWindow();
    void closeWindow();

protected:
    // The close control, its symbol and size; placed by the subclass.
    QToolButton* makeCloseButton(const QString& symbol, int size);
    virtual qreal hoverRadius() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    const SwitcherApp m_app;

private:
    void setHovering(bool hovering);

    const SwitcherWindow m_window;
    Action m_onRaise;
    Action m_onClose;
    QToolButton* m_close = nullptr;
    bool m_hovering = false;
    bool m_middlePressed = false;
};

} // namespace Features::WindowSwitcher
