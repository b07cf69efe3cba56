#include "UI/Overlays/LargeTypeAccessible.h"

#include "UI/Overlays/LargeTypeView.h"

namespace UI {

const QString LargeTypeAccessible::escapeAction = QStringLiteral("Escape");

LargeTypeAccessible::LargeTypeAccessible(LargeTypeView* view)
    : QAccessibleWidget(view, QAccessible::Button, view->text())
{
}

QAccessibleInterface* LargeTypeAccessible::factory(const QString&, QObject* object)
{
    if (auto* view = dynamic_cast<LargeTypeView*>(object))
        return new LargeTypeAccessible(view);
    return nullptr;
}

QStringList LargeTypeAccessible::actionNames() const
{
    return {pressAction(), escapeAction};
}

void LargeTypeAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() || actionName == escapeAction)
        static_cast<LargeTypeView*>(widget())->dismiss();
}

} // namespace UI
