#include "Features/Input/UI/KeyboardCleaningOverlayController.h"

#include "Features/Input/UI/KeyboardCleaningOverlayView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace Features::Input {

KeyboardCleaningOverlayController::KeyboardCleaningOverlayController(KeyboardCleaningService& service,
                                                                     Core::Defaults& defaults, QObject* parent)
    : QObject(parent), m_service(service), m_defaults(defaults)
{
}

KeyboardCleaningOverlayController::~KeyboardCleaningOverlayController()
{
    hide();
}

void KeyboardCleaningOverlayController::show()
{
    hide();
    // Rebuilt after the change has settled, not inside Qt's own handling of it.
    const auto rebuild = [this] { QTimer::singleShot(0, this, [this] {
        if (!m_windows.isEmpty())
            show();
    }); };
    m_screenWatch.append(connect(qApp, &QGuiApplication::screenAdded, this, rebuild));
    m_screenWatch.append(connect(qApp, &QGuiApplication::screenRemoved, this, rebuild));
    for (QScreen* screen : QGuiApplication::screens()) {
        m_screenWatch.append(connect(screen, &QScreen::geometryChanged, this, rebuild));
        auto* window = new KeyboardCleaningOverlayView(m_service, m_defaults, [this] {
            if (onUnlock)
                onUnlock();
        });
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                               | Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint);
        window->setWindowTitle(QStringLiteral("Keyboard locked"));
        window->winId(); // makes its window, to be placed on the screen
        window->windowHandle()->setScreen(screen);
        window->setGeometry(screen->geometry());
        window->show();
        window->raise();
        m_windows.append(window);
    }
    if (!m_windows.isEmpty())
        m_windows.first()->activateWindow();
}

void KeyboardCleaningOverlayController::hide()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_screenWatch))
        disconnect(connection);
    m_screenWatch.clear();
    for (const QPointer<KeyboardCleaningOverlayView>& window : std::as_const(m_windows))
        if (window)
            window->close();
    m_windows.clear();
}

QList<KeyboardCleaningOverlayView*> KeyboardCleaningOverlayController::windows() const
{
    QList<KeyboardCleaningOverlayView*> shown;
    for (const QPointer<KeyboardCleaningOverlayView>& window : m_windows)
        if (window)
            shown.append(window);
    return shown;
}

} // namespace Features::Input
