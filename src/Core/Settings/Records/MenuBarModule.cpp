#include "Core/Settings/Records/MenuBarModule.h"

namespace Core {

QList<MenuBarModule> reconciledOrder(const QList<MenuBarModule>& order)
{
    QList<MenuBarModule> result;
    for (MenuBarModule module : order + allCases<MenuBarModule>()) {
        if (!result.contains(module))
            result.append(module);
    }
    return result;
}

} // namespace Core
