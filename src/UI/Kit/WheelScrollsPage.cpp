#include "UI/Kit/WheelScrollsPage.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>

namespace UI {

namespace {

bool takesTheWheelAsAValue(const QWidget& widget)
{
    if (qobject_cast<const QScrollBar*>(&widget))
        return false;
    return qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget)
        || qobject_cast<const QAbstractSlider*>(&widget);
}

QAbstractScrollArea* scrolledPageAround(const QWidget& widget)
{
    for (QWidget* up = widget.parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
            return area;
    }
    return nullptr;
}

} // namespace

WheelScrollsPage::WheelScrollsPage(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    // The wheel goes to the widget under the pointer, wherever it was made,
    // so the application's events are looked at; only wheels are opened.
    qApp->installEventFilter(this);
}

bool WheelScrollsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (widget->hasFocus() || widget->window() != m_window || !takesTheWheelAsAValue(*widget))
        return false;
    QAbstractScrollArea* page = scrolledPageAround(*widget);
    if (!page)
        return false;
    QCoreApplication::sendEvent(page->viewport(), event);
    return true;
}

} // namespace UI
