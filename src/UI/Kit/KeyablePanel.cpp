#include "UI/Kit/KeyablePanel.h"

#include "UI/Kit/RoundedWindowShape.h"
#include "UI/Kit/TaskBarless.h"
#include "UI/Kit/WindowActivation.h"

#include "Platform/Desktop/Windows/OwnWindows.h"
#include "Platform/Input/HotKeys/HotKeyBackend.h"

#include <QKeyEvent>
#include <QWindow>

namespace UI {

KeyablePanel::KeyablePanel(Platform::OwnWindows& windows, Platform::HotKeyBackend* heldKeys, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_windows(windows)
    , m_heldKeys(heldKeys)
{
    WindowActivation::watchInput();
    m_focusWait.setInterval(10);
    connect(&m_focusWait, &QTimer::timeout, this, &KeyablePanel::takeHeldKeys);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    TaskBarless::keep(*this, windows, TaskBarless::Kind::utility);
}

KeyablePanel::~KeyablePanel() = default;

void KeyablePanel::present(quint32 eventTime)
{
    m_pendingFocusTime = eventTime ? eventTime : WindowActivation::latestInputTime();
    if (m_heldKeys)
        m_heldKeys->keepHeldKeys();
    show();
    raise();
    activateWindow();
    if (isActiveWindow())
        takeHeldKeys();
    // The window manager ignores a request for a window it has not mapped
    // yet; the request then goes when the window is first exposed.
    QWindow* window = windowHandle();
    if (!window)
        return;
    if (window->isExposed())
        requestFocus();
    else
        window->installEventFilter(this);
}

void KeyablePanel::setCornerRadius(qreal radius)
{
    setCornerRadius(radius, RoundedWindowShape::desktopShowsThrough());
}

void KeyablePanel::setCornerRadius(qreal radius, bool seeThroughShows)
{
    if (seeThroughShows) {
        m_cutCornerRadius.reset();
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        m_cutCornerRadius = radius;
        setAttribute(Qt::WA_TranslucentBackground, false);
        // Set along with see-through and left behind when it goes.
        setAttribute(Qt::WA_NoSystemBackground, false);
    }
    cutToCorners();
}

QRegion KeyablePanel::shapeAt(qreal ratio) const
{
    return m_cutCornerRadius ? RoundedWindowShape::region(size() * ratio, *m_cutCornerRadius * ratio) : QRegion();
}

void KeyablePanel::cutToCorners()
{
    m_cornerShape = shapeAt(1);
    // A window not made yet is cut once its size is given, when it shows.
    if (!testAttribute(Qt::WA_WState_Created))
        return;
    // Given to the display server, not to Qt: Qt would clip every paint of
    // the window to the shape and copy it to the screen one band at a time,
    // which costs more than the window's whole paint.
    const qreal ratio = devicePixelRatioF();
    m_windows.setShape(winId(), ratio == 1 ? m_cornerShape : shapeAt(ratio));
}

void KeyablePanel::resizeEvent(QResizeEvent* event)
{
    if (m_cutCornerRadius)
        cutToCorners();
    QWidget::resizeEvent(event);
}

void KeyablePanel::requestFocus()
{
    if (!m_pendingFocusTime)
        return;
    const quint32 time = *m_pendingFocusTime;
    m_pendingFocusTime.reset();
    WindowActivation::request(quint32(winId()), time);
}

bool KeyablePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        requestFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void KeyablePanel::takeHeldKeys()
{
    if (!m_heldKeys)
        return;
    // Qt takes the panel for active as soon as it asks for the focus. Let go
    // of the keyboard before the window manager has given it, and the focus
    // events of letting go reach the window the person left, which Qt then
    // takes for active again: the panel would close as if clicked away from.
    // The backend hands the keys on by itself after a second at most.
    // Closed meanwhile, the panel leaves them to that too.
    constexpr int looksForFocus = 100;
    const bool focused = m_windows.hasInputFocus(winId());
    if (!focused && isVisible() && m_focusLooks++ < looksForFocus) {
        if (!m_focusWait.isActive())
            m_focusWait.start();
        return;
    }
    m_focusWait.stop();
    m_focusLooks = 0;
    if (isVisible())
        m_heldKeys->handHeldKeysTo(quint32(winId()));
}

void KeyablePanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        takeHeldKeys();
    QWidget::changeEvent(event);
}

bool KeyablePanel::hasLostFocus() const
{
    return m_windows.hasLostFocus(winId());
}

void KeyablePanel::showEvent(QShowEvent* event)
{
    // Before the window is mapped, so no focus of this showing is missed.
    m_windows.followFocus(winId());
    QWidget::showEvent(event);
}

void KeyablePanel::keyPressEvent(QKeyEvent* event)
{
    if (m_onCancel && event->matches(QKeySequence::Cancel)) {
        event->accept();
        m_onCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace UI
