#include "Features/WindowSwitcher/UI/SwitcherPanelController.h"

#include "Features/WindowSwitcher/UI/SwitcherView.h"
#include "Features/WindowSwitcher/WindowSwitcherService.h"
#include "UI/Kit/NonActivatingPanel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace Features::WindowSwitcher {

namespace {

QScreen* screenUnderPointer()
{
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace

SwitcherPanelController::SwitcherPanelController(WindowSwitcherService& service, Platform::OwnWindows& windows,
                                                 QObject* parent)
    : QObject(parent), m_service(service), m_windows(windows)
{
}

SwitcherPanelController::~SwitcherPanelController()
{
    delete m_panel;
}

void SwitcherPanelController::attach()
{
    if (m_subscription)
        return;
    m_subscription = connect(&m_service, &WindowSwitcherService::changed, this, &SwitcherPanelController::update);
}

bool SwitcherPanelController::isShown() const
{
    return m_panel && m_panel->isVisible();
}

void SwitcherPanelController::makePanel()
{
    m_panel = new UI::NonActivatingPanel(m_windows);
    m_panel->setAccessibleName(QStringLiteral("App switcher"));
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_view = new SwitcherView(m_panel);
    m_view->onHover = [this](const QString& id) { m_service.select(id); };
    m_view->onChoose = [this](const QString& id) { m_service.commit(id); };
    layout->addWidget(m_view);
}

void SwitcherPanelController::update()
{
    const std::optional<SwitcherState>& session = m_service.session();
    if (!session || !m_service.isPresented()) {
        if (m_panel) {
            m_panel->hide();
            // The list and its pictures go with the session.
            m_view->show({});
        }
        return;
    }
    QScreen* screen = screenUnderPointer();
    // With no screen at all there is nowhere to show it.
    if (!screen)
        return;
    const QRect visible = screen->availableGeometry();
    if (!m_panel)
        makePanel();
    m_view->show({*session, m_service.thumbnails(), m_service.showsPreviews(), 0.85 * visible.width()});
    // Measured again at every change, so the panel follows the list's size.
    m_panel->layout()->activate();
    m_panel->adjustSize();
    const QSize size = m_panel->size();
    m_panel->move(visible.center().x() - size.width() / 2, visible.center().y() - size.height() / 2);
    if (!m_panel->isVisible())
        m_panel->show();
}

} // namespace Features::WindowSwitcher
