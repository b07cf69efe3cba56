#include "UI/Kit/KeyablePanel.h"

#include "UI/Kit/WindowActivation.h"

#include "Platform/Backends.h"
#include "Platform/Input/HotKeyBackend.h"
#include "Platform/Input/InputBackends.h"

#include <QKeyEvent>
#include <QWindow>

namespace UI {

KeyablePanel::KeyablePanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    WindowActivation::watchInput();
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
}

KeyablePanel::~KeyablePanel() = default;

void KeyablePanel::present(quint32 eventTime)
{
    m_pendingFocusTime = eventTime ? eventTime : WindowActivation::latestInputTime();
    Platform::Backends::current().input().hotKeys().keepHeldKeys();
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
    Platform::Backends::current().input().hotKeys().handHeldKeysTo(quint32(winId()));
}

void KeyablePanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        takeHeldKeys();
    QWidget::changeEvent(event);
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
