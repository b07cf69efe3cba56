#include "BusValues.h"
#include "FuzzTarget.h"

#include "Platform/Desktop/Accessibility/AtspiNode.h"
#include "Platform/Desktop/LinuxApplicationMenus.h"
#include "Platform/Desktop/MenuKeyBinding.h"
#include "Platform/Input/AccessibleFocus.h"

// Any application on the accessibility bus says what it likes of itself: a
// focus event's arguments ([event], in the order of their names), a state
// set ([state] words, the state asked) and a menu item's actions ([actions],
// each "name,description,key binding").
TESSARY_FUZZ_TARGET(AtspiReplies)
{
    const QMap<QString, QVariantMap> groups = busGroups(fuzzBytes(data, size));

    Platform::AccessibleFocus focus;
    if (const std::optional<bool> gained = Platform::AccessibleFocus::focusChangeOf(groups.value(QStringLiteral("event")).values())) {
        if (*gained)
            focus.focusGained(QStringLiteral(":1.7"), QStringLiteral("/org/a11y/atspi/accessible/12"));
        focus.roleFound(QStringLiteral(":1.7"), QStringLiteral("/org/a11y/atspi/accessible/12"), true);
        if (!*gained && focus.isPasswordFocused())
            __builtin_trap();
    }

    const QVariantMap state = groups.value(QStringLiteral("state"));
    (void)Platform::Linux::AtspiNode::stateIn(qvariant_cast<QList<uint>>(state.value(QStringLiteral("words"))),
                                              state.value(QStringLiteral("state")).toUInt());

    QList<std::array<QString, 3>> actions;
    for (const QVariant& value : groups.value(QStringLiteral("actions"))) {
        const QStringList parts = value.toStringList();
        actions.append({parts.value(0), parts.value(1), parts.value(2)});
    }
    const int index = Platform::Linux::LinuxApplicationMenus::pressActionIndex(actions);
    if (index < 0 || (index > 0 && index >= actions.size()))
        __builtin_trap();
    if (!actions.isEmpty())
        (void)Platform::MenuKeyBinding::parse(actions.first()[2]);
    return 0;
}
