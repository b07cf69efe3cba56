#include "UI/Panel/MainPanelController.h"

#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelPlacement.h"
#include "Shell/Panel/PanelReopenRule.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Panel/PanelTileDrag.h"
#include "UI/Kit/KeyablePanel.h"
#include "UI/Panel/PanelScreens.h"

#include "Platform/Desktop/Windows/OwnWindows.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace UI {

namespace {

// A window of the panel's own that keeps it open: a menu or dialog it opened.
bool belongsToPanel(const QWidget* window, const QWidget* panel)
{
    for (const QWidget* widget = window; widget; widget = widget->parentWidget()) {
        if (widget == panel)
            return true;
    }
    return false;
}

} // namespace

MainPanelController::MainPanelController(Shell::MainPanelModel& model, const Core::Defaults& defaults,
                                         Platform::OwnWindows& windows, Hooks hooks, Clock clock, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_defaults(defaults)
    , m_windows(windows)
    , m_hooks(std::move(hooks))
    , m_clock(std::move(clock))
{
    if (!m_hooks.pressedButtons)
        m_hooks.pressedButtons = [] { return QGuiApplication::mouseButtons(); };
}

MainPanelController::~MainPanelController()
{
    delete m_panel.data();
}

KeyablePanel* MainPanelController::panel() const
{
    return m_panel.data();
}

bool MainPanelController::isVisible() const
{
    return m_panel && m_panel->isVisible();
}

QRect MainPanelController::currentAnchor() const
{
    return m_hooks.anchor ? m_hooks.anchor() : QRect();
}

void MainPanelController::toggle(const QRect& anchor)
{
    if (isVisible()) {
        hide();
        return;
    }
    const auto now = m_clock();
    // The press on the status item took the focus from the panel and hid it
    // just now: this click meant to close it.
    if (m_lostFocusAt) {
        const auto sinceFocusLost = now - *m_lostFocusAt;
        m_lostFocusAt.reset();
        if (sinceFocusLost >= std::chrono::milliseconds(0) && sinceFocusLost <= closingClickWindow)
            return;
    }
    if (const std::optional<Core::PanelSection> reopen = sectionToReopen(now)) {
        m_model.select(*reopen);
        show(currentAnchor(), true);
        return;
    }
    show(anchor, false);
}

std::optional<Core::PanelSection> MainPanelController::sectionToReopen(std::chrono::steady_clock::time_point now) const
{
    // Without a section left open there is nothing to reopen, and the stored
    // choices need not be read on the way to the panel.
    if (!m_lastDetail)
        return std::nullopt;
    return Shell::PanelReopenRule::sectionToReopen(Shell::PanelReopenRule::read(m_defaults), m_lastDetail,
                                                   m_model.availability().available(), m_hiddenAt, now);
}

void MainPanelController::show(const QRect& anchor, bool keepingDetail)
{
    m_previousApp = m_hooks.frontApp ? m_hooks.frontApp() : std::nullopt;
    makePanel();
    m_anchor = anchor;
    m_lostFocusAt.reset();
    if (!keepingDetail)
        m_model.setDetail(std::nullopt);
    m_model.reload();
    if (m_hooks.refreshSections)
        m_hooks.refreshSections();
    if (m_hooks.fitToWorkArea) {
        if (const QRect room = PanelScreens::room(m_anchor); !room.isEmpty())
            m_hooks.fitToWorkArea(room);
    }
    m_panel->adjustSize();
    place();
    stopButtonWait();
    m_hadFocus = m_panel->isActiveWindow();
    m_panel->present();
    // Tried now and at each exposure until held: the grab fails while the
    // window manager has not yet mapped the window.
    if (QWindow* window = m_panel->windowHandle()) {
        window->installEventFilter(this);
        holdPointer();
    }
    if (m_hooks.visibilityChanged)
        m_hooks.visibilityChanged(true);
}

void MainPanelController::hide()
{
    if (m_model.tiles().isDragging())
        m_model.tiles().reset(m_clock());
    stopButtonWait();
    letPointerGo();
    if (m_panel) {
        if (m_panel->isVisible()) {
            m_lastDetail = m_model.detail();
            m_hiddenAt = m_clock();
        }
        m_panel->hide();
    }
    if (m_hooks.visibilityChanged)
        m_hooks.visibilityChanged(false);
}

void MainPanelController::prepare()
{
    makePanel();
    m_panel->ensurePolished();
    m_panel->adjustSize();
    // The native window too, so that the first click only maps it.
    m_panel->winId();
}

void MainPanelController::makePanel()
{
    if (m_panel)
        return;
    m_panel = new KeyablePanel(m_windows, m_hooks.heldKeys);
    m_panel->setObjectName(QStringLiteral("mainPanel"));
    m_panel->setAccessibleName(QStringLiteral("Tessary"));
    m_panel->setOnCancel([this] { cancel(); });
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window takes its size from the content.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (m_hooks.makeContent) {
        if (QWidget* content = m_hooks.makeContent(*m_panel))
            layout->addWidget(content);
    }
    m_panel->installEventFilter(this);
}

void MainPanelController::place()
{
    if (const std::optional<QPoint> origin = PanelScreens::origin(m_anchor, m_panel->size()))
        m_panel->move(*origin);
}

void MainPanelController::cancel()
{
    if (m_model.escape())
        hide();
}

bool MainPanelController::eventFilter(QObject* watched, QEvent* event)
{
    // The event's type first: a panel being destroyed still sends events,
    // and is then no longer a panel to compare with.
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose && m_panel && watched == m_panel->windowHandle()) {
        if (m_holdsPointer)
            watched->removeEventFilter(this);
        else if (m_panel->windowHandle()->isExposed())
            holdPointer();
        return QObject::eventFilter(watched, event);
    }
    if (type != QEvent::Resize && type != QEvent::WindowActivate && type != QEvent::WindowDeactivate
        && type != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    const KeyablePanel* panel = qobject_cast<KeyablePanel*>(watched);
    if (!panel || panel != m_panel)
        return QObject::eventFilter(watched, event);
    switch (type) {
    case QEvent::Resize:
        if (m_panel->isVisible())
            place();
        break;
    case QEvent::WindowActivate:
        m_hadFocus = true;
        holdPointer();
        break;
    case QEvent::MouseButtonPress:
        pressed(static_cast<const QMouseEvent&>(*event));
        break;
    case QEvent::WindowDeactivate:
        // Only a panel that had the focus can lose it; a late notice
        // from an earlier showing is not a click elsewhere, nor is Qt's
        // giving up an activation it took before the X server gave the
        // focus, nor the late end of a wait for a focus that has come.
        if (m_hadFocus && m_panel->hasLostFocus())
            resignedKey();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void MainPanelController::resignedKey()
{
    if (!isVisible())
        return;
    if (m_hooks.pressedButtons() != Qt::NoButton) {
        if (m_pendingHide)
            return;
        m_pendingHide = new QTimer(this);
        m_pendingHide->setInterval(buttonPollInterval);
        connect(m_pendingHide, &QTimer::timeout, this, [this] {
            if (m_hooks.pressedButtons() != Qt::NoButton)
                return;
            m_lostFocusAt = m_clock();
            hide();
        });
        m_pendingHide->start();
        return;
    }
    // Next turn, when a menu or dialog the panel opened has become active.
    QMetaObject::invokeMethod(this, &MainPanelController::decideAfterResign, Qt::QueuedConnection);
}

void MainPanelController::decideAfterResign()
{
    if (!isVisible() || m_panel->isActiveWindow())
        return;
    if (belongsToPanel(QApplication::activeModalWidget(), m_panel) || belongsToPanel(QApplication::activePopupWidget(), m_panel)
        || belongsToPanel(QApplication::activeWindow(), m_panel))
        return;
    m_lostFocusAt = m_clock();
    hide();
}

// A click elsewhere takes no focus from the panel where it lands on what
// takes none, such as a desktop panel's empty part: the panel holds the
// pointer while it has the focus, as a menu does, and sees that click.
// A menu of its own takes the pointer over, and it is held again once the
// panel has the focus back.
void MainPanelController::holdPointer()
{
    if (!m_panel || !m_panel->isVisible())
        return;
    m_holdsPointer = m_windows.grabPointer(m_panel->winId());
}

void MainPanelController::letPointerGo()
{
    if (m_panel && m_panel->windowHandle())
        m_panel->windowHandle()->removeEventFilter(this);
    if (!m_holdsPointer)
        return;
    m_holdsPointer = false;
    m_windows.letPointerGo();
}

void MainPanelController::pressed(const QMouseEvent& press)
{
    // The wheel's steps come as presses of buttons of their own.
    const Qt::MouseButtons clicks = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    if (!isVisible() || !(press.button() & clicks) || m_panel->rect().contains(press.position().toPoint()))
        return;
    m_lostFocusAt = m_clock();
    hide();
}

void MainPanelController::stopButtonWait()
{
    if (!m_pendingHide)
        return;
    // It may be the timer whose firing is running now.
    m_pendingHide->stop();
    m_pendingHide->deleteLater();
    m_pendingHide = nullptr;
}

} // namespace UI
