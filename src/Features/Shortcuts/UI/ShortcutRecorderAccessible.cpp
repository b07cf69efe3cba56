#include "Features/Shortcuts/UI/ShortcutRecorderAccessible.h"

#include "Features/Shortcuts/UI/ShortcutRecorderField.h"

namespace Features::Shortcuts {

const QString ShortcutRecorderAccessible::clearAction = QStringLiteral("Clear shortcut");

ShortcutRecorderAccessible::ShortcutRecorderAccessible(ShortcutRecorderField* field)
    : QAccessibleWidget(field, QAccessible::Button)
{
}

QAccessibleInterface* ShortcutRecorderAccessible::factory(const QString&, QObject* object)
{
    if (auto* field = qobject_cast<ShortcutRecorderField*>(object))
        return new ShortcutRecorderAccessible(field);
    return nullptr;
}

ShortcutRecorderField* ShortcutRecorderAccessible::field() const
{
    return static_cast<ShortcutRecorderField*>(widget());
}

QString ShortcutRecorderAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name: return field()->label();
    case QAccessible::Value: return field()->accessibleValue();
    case QAccessible::Help: return ShortcutRecorderField::instruction;
    default: return QAccessibleWidget::text(kind);
    }
}

QStringList ShortcutRecorderAccessible::actionNames() const
{
    if (field()->shortcut())
        return {pressAction(), clearAction};
    return {pressAction()};
}

void ShortcutRecorderAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        field()->startRecording();
    else if (actionName == clearAction && field()->shortcut())
        field()->clear();
}

} // namespace Features::Shortcuts
