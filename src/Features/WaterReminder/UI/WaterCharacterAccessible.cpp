#include "Features/WaterReminder/UI/WaterCharacterAccessible.h"

#include "Features/WaterReminder/UI/WaterCharacterView.h"

namespace Features::WaterReminder {

WaterCharacterAccessible::WaterCharacterAccessible(QWidget* view)
    : QAccessibleWidget(view, QAccessible::Button, WaterCharacterView::accessibleLabel())
{
}

QAccessibleInterface* WaterCharacterAccessible::factory(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<WaterCharacterView*>(object))
        return new WaterCharacterAccessible(view);
    return nullptr;
}

QString WaterCharacterAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return WaterCharacterView::accessibleLabel();
    if (t == QAccessible::Help || t == QAccessible::Description)
        return WaterCharacterView::accessibleHelp();
    return QAccessibleWidget::text(t);
}

QStringList WaterCharacterAccessible::actionNames() const
{
    return {pressAction(), drankAction(), dismissAction()};
}

void WaterCharacterAccessible::doAction(const QString& actionName)
{
    auto* view = static_cast<WaterCharacterView*>(widget());
    if ((actionName == pressAction() || actionName == drankAction()) && view->onClick)
        view->onClick();
    else if (actionName == dismissAction() && view->onDismiss)
        view->onDismiss();
}

} // namespace Features::WaterReminder
