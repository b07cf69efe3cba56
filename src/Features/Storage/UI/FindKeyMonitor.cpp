#include "Features/Storage/UI/FindKeyMonitor.h"

#include "Features/Storage/Find/FindPageModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace Features::Storage {

namespace {

// X11's lock bit in the key event's native state.
constexpr quint32 findCapsLockMask = 0x2;

} // namespace

FindKeyMonitor::FindKeyMonitor(FindPageModel& model, QWidget& page, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_page(&page)
{
}

FindKeyMonitor::~FindKeyMonitor()
{
    stop();
}

void FindKeyMonitor::start()
{
    if (m_installed || !qApp)
        return;
    qApp->installEventFilter(this);
    m_installed = true;
}

void FindKeyMonitor::stop()
{
    if (!m_installed)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    m_installed = false;
}

bool FindKeyMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !m_page)
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    FindKey press;
    press.key = key->key();
    press.modifiers = key->modifiers();
    press.capsLock = key->nativeModifiers() & findCapsLockMask;
    // Keys for another window, a popup or a dialog over the page pass on.
    press.addressedElsewhere = widget->window() != m_page->window() || QApplication::activeModalWidget()
                               || QApplication::activePopupWidget();
    return m_model.handle(press);
}

} // namespace Features::Storage
