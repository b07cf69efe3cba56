#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace Core {
class Defaults;
}

namespace Features::Input {

class KeyboardCleaningOverlayView;
class KeyboardCleaningService;

// The overlay of keyboard cleaning: one frameless window over each screen,
// outside the window manager so it covers full-screen windows too, rebuilt
// whenever the screens change. GUI thread only.
class KeyboardCleaningOverlayController : public QObject {
    Q_OBJECT
public:
    KeyboardCleaningOverlayController(KeyboardCleaningService& service, Core::Defaults& defaults,
                                      QObject* parent = nullptr);
    ~KeyboardCleaningOverlayController() override;

    // The unlock button's action.
    std::function<void()> onUnlock;

    // Covers every screen, replacing the windows shown before.
    void show();
    void hide();
    // In the order of the screens.
    QList<KeyboardCleaningOverlayView*> windows() const;

private:
    KeyboardCleaningService& m_service;
    Core::Defaults& m_defaults;
    QList<QPointer<KeyboardCleaningOverlayView>> m_windows;
    QList<QMetaObject::Connection> m_screenWatch;
};

} // namespace Features::Input
