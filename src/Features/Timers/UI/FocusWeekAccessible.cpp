#include "Features/Timers/UI/FocusWeekAccessible.h"

#include "Features/Timers/UI/FocusWeekRow.h"

namespace Features::Timers {

FocusWeekAccessible::FocusWeekAccessible(QWidget* row)
    : QAccessibleWidget(row, QAccessible::Grouping, QStringLiteral("Last 7 days"))
{
}

QAccessibleInterface* FocusWeekAccessible::factory(const QString&, QObject* object)
{
    if (auto* row = dynamic_cast<FocusWeekRow*>(object))
        return new FocusWeekAccessible(row);
    return nullptr;
}

QStringList FocusWeekAccessible::actionNames() const
{
    return {FocusWeekRow::forgetText()};
}

void FocusWeekAccessible::doAction(const QString& actionName)
{
    if (actionName == FocusWeekRow::forgetText())
        static_cast<FocusWeekRow*>(widget())->forget();
}

} // namespace Features::Timers
