#include "Features/MenuBar/MenuBarModulesChoice.h"

#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Features/Bluetooth/BluetoothDevice.h"
#include "Features/MenuBar/MenuBarModuleCatalogue.h"
#include "Shell/ServiceDemand/ServiceDemand.h"

#include <algorithm>

namespace Features::MenuBar {

using Core::MenuBarModule;

QList<MenuBarModulesChoice::Accessory> MenuBarModulesChoice::accessoryChoices(
    const QList<Bluetooth::BluetoothDevice>& devices, const std::optional<QString>& peripheralID)
{
    QList<Accessory> choices;
    for (const Bluetooth::BluetoothDevice& device : devices) {
        if (!device.levels().isEmpty())
            choices.append({device.id, device.name});
    }
    if (!peripheralID)
        return choices;
    if (std::any_of(choices.cbegin(), choices.cend(), [&](const Accessory& choice) { return choice.first == *peripheralID; }))
        return choices;
    QString name = QStringLiteral("Chosen accessory");
    for (const Bluetooth::BluetoothDevice& device : devices) {
        if (device.id == *peripheralID) {
            name = device.name;
            break;
        }
    }
    choices.append({*peripheralID, name + QStringLiteral(", not connected")});
    return choices;
}

QString MenuBarModulesChoice::costLine(MenuBarModule module, const Core::MenuBarOptions& options)
{
    return Shell::ServiceDemand::keptRunningLine(module) + QStringLiteral(". About ")
           + QString::number(qint64(MenuBarModuleCatalogue::approximateWidth(module, options)))
           + QStringLiteral(" pixels wide, like ") + MenuBarModuleCatalogue::sample(module, options);
}

QString MenuBarModulesChoice::footer(int chosenCount, double estimatedWidth)
{
    if (chosenCount == 0)
        return QStringLiteral("Nothing selected, so Tessary takes one icon's width. Drag a row, or use its arrows, to "
                              "change the order the figures appear in.");
    // A tray gives the icon one square: the figures that fit show in it, one
    // a row, and its tooltip lists them all.
    return QStringLiteral("About %1 pixels of figures for %2 %3, an estimate: the tray icon shows as many as fit, one "
                          "a row, and its tooltip shows them all. A figure with nothing to report takes no room. Drag "
                          "a row, or use its arrows, to change the order.")
        .arg(qint64(estimatedWidth))
        .arg(chosenCount)
        .arg(chosenCount == 1 ? QStringLiteral("figure") : QStringLiteral("figures"));
}

double MenuBarModulesChoice::estimatedWidth(const QList<MenuBarModule>& chosen, const Core::MenuBarOptions& options,
                                            bool showsGraphs)
{
    double width = 0;
    for (MenuBarModule module : chosen) {
        width += MenuBarModuleCatalogue::approximateWidth(module, options);
        if (showsGraphs && MenuBarModuleCatalogue::drawsGraph(module))
            width += 30;
    }
    return width;
}

bool MenuBarModulesChoice::graphsPossible(const QList<MenuBarModule>& chosen)
{
    return std::any_of(chosen.cbegin(), chosen.cend(), &MenuBarModuleCatalogue::drawsGraph);
}

QList<MenuBarModule> MenuBarModulesChoice::moved(const QList<MenuBarModule>& order, MenuBarModule module, int by)
{
    const qsizetype from = order.indexOf(module);
    const qsizetype to = from + by;
    if (from < 0 || to < 0 || to >= order.size())
        return order;
    QList<MenuBarModule> result = order;
    result.swapItemsAt(from, to);
    return result;
}

QList<MenuBarModule> MenuBarModulesChoice::movedRows(const QList<MenuBarModule>& order, const QList<int>& offsets,
                                                     int destination)
{
    QList<MenuBarModule> moving;
    QList<MenuBarModule> staying;
    int before = 0;
    for (qsizetype index = 0; index < order.size(); ++index) {
        if (offsets.contains(int(index))) {
            moving.append(order[index]);
            if (index < destination)
                ++before;
        } else {
            staying.append(order[index]);
        }
    }
    const qsizetype at = std::clamp<qsizetype>(destination - before, 0, staying.size());
    for (qsizetype index = 0; index < moving.size(); ++index)
        staying.insert(at + index, moving[index]);
    return staying;
}

QList<MenuBarModule> MenuBarModulesChoice::toggled(const QList<MenuBarModule>& chosen, const QList<MenuBarModule>& order,
                                                   MenuBarModule module, bool on)
{
    QList<MenuBarModule> result = chosen;
    result.removeAll(module);
    if (on)
        result.append(module);
    return sortedBy(result, order);
}

QList<MenuBarModule> MenuBarModulesChoice::initialOrder(const QList<MenuBarModule>& chosen,
                                                       const QList<MenuBarModule>& stored)
{
    QList<MenuBarModule> order = Core::reconciledOrder(stored);
    if (sortedBy(chosen, order) == chosen)
        return order;
    qsizetype next = 0;
    for (MenuBarModule& module : order) {
        if (chosen.contains(module))
            module = chosen.at(next++);
    }
    return order;
}

QList<MenuBarModule> MenuBarModulesChoice::sortedBy(const QList<MenuBarModule>& chosen, const QList<MenuBarModule>& order)
{
    QList<MenuBarModule> result;
    for (MenuBarModule module : order) {
        if (chosen.contains(module))
            result.append(module);
    }
    return result;
}

} // namespace Features::MenuBar
