#include "UI/Kit/KeyedPanel.h"

#include <QApplication>
#include <QKeyEvent>

namespace UI {

KeyedPanel::KeyedPanel(std::function<bool(const QKeyEvent&)> handle)
    : m_handle(std::move(handle))
{
}

KeyedPanel::~KeyedPanel()
{
    discard();
}

void KeyedPanel::adopt(KeyablePanel* panel)
{
    delete m_panel.data();
    m_panel = panel;
    panel->installEventFilter(this);
}

bool KeyedPanel::isShown() const
{
    return m_panel && m_panel->isVisible();
}

void KeyedPanel::present()
{
    if (!m_panel)
        return;
    // Application-wide, so that a key reaches the panel's table before the
    // focused field takes it.
    if (!m_keysInstalled) {
        qApp->installEventFilter(this);
        m_keysInstalled = true;
    }
    m_panel->present();
}

void KeyedPanel::hide()
{
    if (m_keysInstalled) {
        qApp->removeEventFilter(this);
        m_keysInstalled = false;
    }
    if (m_panel)
        m_panel->hide();
}

void KeyedPanel::discard()
{
    if (m_keysInstalled && qApp)
        qApp->removeEventFilter(this);
    m_keysInstalled = false;
    if (m_panel)
        m_panel->removeEventFilter(this);
    delete m_panel.data();
}

bool KeyedPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only a panel whose focus went elsewhere was left (see hasLostFocus).
    if (watched == m_panel && event->type() == QEvent::WindowDeactivate && m_panel->hasLostFocus()) {
        hide();
        return false;
    }
    if (event->type() == QEvent::KeyPress && isShown() && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == m_panel)
        return m_handle(static_cast<const QKeyEvent&>(*event));
    return QObject::eventFilter(watched, event);
}

} // namespace UI
