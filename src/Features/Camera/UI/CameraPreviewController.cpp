#include "Features/Camera/UI/CameraPreviewController.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Camera/CameraPreviewGeometry.h"
#include "Features/Camera/CameraPreviewService.h"
#include "Features/Camera/CameraSettings.h"
#include "Features/Camera/UI/CameraPreviewWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace Features::Camera {

CameraPreviewController::CameraPreviewController(CameraPreviewService& service, Core::SettingsRules& settings,
                                                 Platform::OwnWindows& windows, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_settings(settings)
    , m_windows(windows)
{
}

CameraPreviewController::~CameraPreviewController() = default;

CameraPreviewSize CameraPreviewController::size() const
{
    return m_settings.read(CameraSettings::size);
}

CameraPreviewShape CameraPreviewController::shape() const
{
    return m_settings.read(CameraSettings::shape);
}

bool CameraPreviewController::isShown() const
{
    return m_window && m_window->isVisible();
}

void CameraPreviewController::toggle()
{
    if (isShown())
        close();
    else
        show();
}

void CameraPreviewController::show()
{
    if (!m_window) {
        m_window = std::make_unique<CameraPreviewWindow>(m_windows);
        CameraPreviewWindow& window = *m_window;
        window.showState(m_service.state());
        connect(&m_service, &CameraPreviewService::stateChanged, &window,
                [&window, &service = m_service] { window.showState(service.state()); });
        connect(&m_service, &CameraPreviewService::frameArrived, &window, &CameraPreviewWindow::showFrame);
        window.onClose = [this] { close(); };
        window.onMenu = [this](QPoint at) { makeMenu()->exec(at); };
    }
    applyGeometry(false);
    m_window->show();
    m_window->raise();
    m_service.open();
    Base::Log::camera().notice("Camera preview opened");
}

void CameraPreviewController::close()
{
    if (m_window)
        m_window->hide();
    m_service.close();
}

void CameraPreviewController::applyGeometry(bool keepingCentre)
{
    if (!m_window)
        return;
    const QSize wanted = CameraPreviewGeometry::sizeOf(size(), shape());
    QRect frame;
    if (keepingCentre || m_window->isVisible()) {
        frame = CameraPreviewGeometry::keepingCentre(m_window->geometry(), wanted);
    } else {
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const QRect available = screen ? m_room.roomOn(*screen) : QRect(0, 0, 1440, 900);
        frame = CameraPreviewGeometry::atBottomRight(available, wanted);
    }
    m_window->setGeometry(frame);
    m_window->setShape(shape());
}

std::unique_ptr<QMenu> CameraPreviewController::makeMenu()
{
    auto menu = std::make_unique<QMenu>();
    const auto addChoice = [&menu](const QString& title, bool checked, auto chosen) {
        QAction* action = menu->addAction(title);
        action->setCheckable(true);
        action->setChecked(checked);
        QObject::connect(action, &QAction::triggered, action, chosen);
    };
    const struct {
        CameraPreviewSize size;
        const char* title;
    } sizes[] = {{CameraPreviewSize::small, "Small"}, {CameraPreviewSize::medium, "Medium"},
                 {CameraPreviewSize::large, "Large"}};
    for (const auto& choice : sizes) {
        addChoice(QString::fromLatin1(choice.title), size() == choice.size, [this, value = choice.size] {
            m_settings.write(CameraSettings::size, value);
            applyGeometry(true);
        });
    }
    menu->addSeparator();
    const struct {
        CameraPreviewShape shape;
        const char* title;
    } shapes[] = {{CameraPreviewShape::circle, "Circle"}, {CameraPreviewShape::rounded, "Rounded rectangle"}};
    for (const auto& choice : shapes) {
        addChoice(QString::fromLatin1(choice.title), shape() == choice.shape, [this, value = choice.shape] {
            m_settings.write(CameraSettings::shape, value);
            applyGeometry(true);
        });
    }
    if (m_service.devices().size() > 1) {
        menu->addSeparator();
        for (const Platform::CameraDevice& device : m_service.devices()) {
            addChoice(device.name, m_service.selectedID() == device.id,
                      [this, id = device.id] { m_service.select(id); });
        }
    }
    menu->addSeparator();
    QAction* closing = menu->addAction(QStringLiteral("Close Camera Preview"));
    connect(closing, &QAction::triggered, this, [this] { close(); });
    return menu;
}

} // namespace Features::Camera
