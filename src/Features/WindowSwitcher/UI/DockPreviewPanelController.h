#pragma once

#include <QList>
#include <QObject>
#include <QRectF>

namespace Platform {
class OwnWindows;
}

namespace UI {
class NonActivatingPanel;
}

namespace Features::WindowSwitcher {

class DockPreviewService;
class DockPreviewView;

// Mirrors the task-bar preview into one reused panel that never takes
// focus: sized to its content, put beside the hovered button on the task
// bar's edge, ordered out when there is no preview. The pointer entering or
// leaving the panel is reported, so moving from the button into the panel
// keeps the preview. GUI thread.
class DockPreviewPanelController : public QObject {
    Q_OBJECT
public:
    DockPreviewPanelController(DockPreviewService& service, Platform::OwnWindows& windows, QObject* parent = nullptr);
    ~DockPreviewPanelController() override;

    // Follows the service from now on; later calls change nothing.
    void attach();
    bool isShown() const;
    UI::NonActivatingPanel* panel() const { return m_panel; }
    DockPreviewView* view() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void update();
    void makePanel();
    // The screens y-up, the primary first, as the placement takes them.
    static QList<QRectF> screensYUp();

    DockPreviewService& m_service;
    Platform::OwnWindows& m_windows;
    QMetaObject::Connection m_subscription;
    UI::NonActivatingPanel* m_panel = nullptr;
    DockPreviewView* m_view = nullptr;
};

} // namespace Features::WindowSwitcher
