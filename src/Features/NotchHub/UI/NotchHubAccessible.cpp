#include "Features/NotchHub/UI/NotchHubAccessible.h"

#include "Features/NotchHub/UI/NotchHubView.h"

namespace Features::NotchHub {

NotchHubAccessible::NotchHubAccessible(NotchHubView* view)
    : QAccessibleWidget(view, QAccessible::Grouping, view->accessibleName())
{
}

QAccessibleInterface* NotchHubAccessible::factory(const QString&, QObject* object)
{
    if (auto* view = qobject_cast<NotchHubView*>(object))
        return new NotchHubAccessible(view);
    return nullptr;
}

QStringList NotchHubAccessible::actionNames() const
{
    return {pressAction()};
}

void NotchHubAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        static_cast<NotchHubView*>(widget())->click();
}

} // namespace Features::NotchHub
