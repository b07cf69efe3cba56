#include "Features/WindowSwitcher/UI/DockPreviewPanelController.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/DockPreviewPlacement.h"
#include "Features/WindowSwitcher/DockPreviewService.h"
#include "Features/WindowSwitcher/UI/DockPreviewView.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "UI/Kit/NonActivatingPanel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace Features::WindowSwitcher {

DockPreviewPanelController::DockPreviewPanelController(DockPreviewService& service, Platform::OwnWindows& windows,
                                                       QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_windows(windows)
{
}

DockPreviewPanelController::~DockPreviewPanelController()
{
    delete m_panel;
}

void DockPreviewPanelController::attach()
{
    if (m_subscription)
        return;
    m_subscription = connect(&m_service, &DockPreviewService::changed, this, &DockPreviewPanelController::update);
    update();
}

bool DockPreviewPanelController::isShown() const
{
    return m_panel && m_panel->isVisible();
}

void DockPreviewPanelController::makePanel()
{
    m_panel = new UI::NonActivatingPanel(m_windows);
    m_panel->setAccessibleName(QStringLiteral("Task bar preview"));
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_panel->installEventFilter(this);
}

bool DockPreviewPanelController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        m_service.setInPanel(event->type() == QEvent::Enter);
    return QObject::eventFilter(watched, event);
}

QList<QRectF> DockPreviewPanelController::screensYUp()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screens.removeOne(primary);
        screens.prepend(primary);
    }
    QList<QRectF> areas;
    const qreal primaryHeight = screens.isEmpty() ? 0 : screens.first()->geometry().height();
    for (QScreen* screen : screens) {
        const QRectF frame = screen->geometry();
        areas.append({frame.x(), primaryHeight - frame.y() - frame.height(), frame.width(), frame.height()});
    }
    return areas;
}

void DockPreviewPanelController::update()
{
    const std::optional<DockPreview>& preview = m_service.preview();
    if (!preview) {
        if (m_panel)
            m_panel->hide();
        delete std::exchange(m_view, nullptr);
        m_service.setInPanel(false);
        return;
    }
    if (!m_panel)
        makePanel();
    const bool pictures = m_service.rules().read(WindowSwitcherSettings::dockThumbnails);
    auto* view = new DockPreviewView(
        *preview, m_service.thumbnails(), pictures,
        // Either may replace this very view: its click is left first.
        [this](const SwitcherWindow& window) {
            QMetaObject::invokeMethod(this, [this, window] { m_service.raise(window); }, Qt::QueuedConnection);
        },
        [this](const SwitcherWindow& window) {
            QMetaObject::invokeMethod(this, [this, window] { m_service.close(window); }, Qt::QueuedConnection);
        },
        m_panel);
    delete std::exchange(m_view, view);
    m_panel->layout()->addWidget(view);
    m_panel->layout()->activate();
    const QSize size = m_panel->sizeHint();
    const QList<QRectF> screens = screensYUp();
    const QRectF placed = DockPreviewPlacement::frame(QSizeF(size), QRectF(preview->iconFrame), preview->edge, screens,
                                                      screens.isEmpty() ? std::nullopt : std::optional(screens.first()));
    // Back to the window system's y-down pixels, whole ones around it.
    const qreal primaryHeight = screens.isEmpty() ? 0 : screens.first().height();
    const QRect frame(int(std::floor(placed.x())), int(std::floor(primaryHeight - placed.y() - placed.height())),
                      size.width(), size.height());
    m_panel->setGeometry(frame);
    if (!m_panel->isVisible())
        m_panel->show();
}

} // namespace Features::WindowSwitcher
