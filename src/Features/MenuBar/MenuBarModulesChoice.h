#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace Core {
enum class MenuBarModule;
struct MenuBarOptions;
} // namespace Core

namespace Features::Bluetooth {
struct BluetoothDevice;
}

namespace Features::MenuBar {

// The rules of the readout settings: the order and the chosen modules, the
// accessories offered, and what each choice costs. Pure.
class MenuBarModulesChoice {
public:
    using Accessory = std::pair<QString, QString>; // id, name

    // Accessories reporting a level, then a stored choice that none of them
    // is, marked ", not connected".
    static QList<Accessory> accessoryChoices(const QList<Bluetooth::BluetoothDevice>& devices,
                                             const std::optional<QString>& peripheralID);
    // "Keeps running: system monitor. About 38 points, like 100%"
    static QString costLine(Core::MenuBarModule module, const Core::MenuBarOptions& options);
    static QString footer(int chosenCount, double estimatedWidth);
    // The chosen modules' widths, and 30 more for each graph.
    static double estimatedWidth(const QList<Core::MenuBarModule>& chosen, const Core::MenuBarOptions& options,
                                 bool showsGraphs);
    static bool graphsPossible(const QList<Core::MenuBarModule>& chosen);

    // The module swapped with its neighbour `by` places away; unchanged at
    // either end.
    static QList<Core::MenuBarModule> moved(const QList<Core::MenuBarModule>& order, Core::MenuBarModule module, int by);
    // Rows at `offsets` dropped before the row at `destination`.
    static QList<Core::MenuBarModule> movedRows(const QList<Core::MenuBarModule>& order, const QList<int>& offsets,
                                                int destination);
    // The chosen modules with `module` added or removed, in the order given.
    static QList<Core::MenuBarModule> toggled(const QList<Core::MenuBarModule>& chosen,
                                              const QList<Core::MenuBarModule>& order, Core::MenuBarModule module, bool on);
    // The stored order, completed, made to agree with the chosen list when
    // the two disagree: the chosen modules take the places the order gives
    // chosen modules, in the chosen list's order; the others keep theirs.
    static QList<Core::MenuBarModule> initialOrder(const QList<Core::MenuBarModule>& chosen,
                                                   const QList<Core::MenuBarModule>& stored);
    static QList<Core::MenuBarModule> sortedBy(const QList<Core::MenuBarModule>& chosen,
                                               const QList<Core::MenuBarModule>& order);
};

} // namespace Features::MenuBar
