#include "Shell/Controls/ControlGroupTable.h"


#include <algorithm>

namespace Shell {

const QList<ControlGroupTable::Entry>& ControlGroupTable::entries()
{
    static const QList<Entry> table{
        {QStringLiteral("windows"), QStringLiteral("Windows")},
        {QStringLiteral("switcher"), QStringLiteral("App switcher and task bar")},
        {QStringLiteral("files"), QStringLiteral("Files")},
        {QStringLiteral("clipboard"), QStringLiteral("Clipboard")},
        {QStringLiteral("text"), QStringLiteral("Text and keyboard")},
        {QStringLiteral("keys"), QStringLiteral("Keys and clicks")},
        {QStringLiteral("mouse"), QStringLiteral("Mouse and trackpad")},
        {QStringLiteral("sound"), QStringLiteral("Sound")},
        {QStringLiteral("system"), QStringLiteral("System")},
        {QStringLiteral("alerts"), QStringLiteral("Alerts")},
    };
    return table;
}

bool ControlGroupTable::contains(const QString& id)
{
    const QList<Entry>& table = entries();
    return std::any_of(table.cbegin(), table.cend(), [&id](const Entry& entry) { return entry.id == id; });
}

} // namespace Shell
