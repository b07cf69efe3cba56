#pragma once

#include "Features/MenuBar/MenuBarFormat.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Core {
enum class MenuBarModule;
struct MenuBarOptions;
} // namespace Core

namespace Features::MenuBar {

struct MenuBarSnapshot;

// What the readouts show: a short text per module for the status item,
// labelled lines for the status menu, and the recent history of the modules
// that draw a graph. Built by a pure function of the snapshot and choices.
struct MenuBarReadout {
    struct Line {
        QString title;
        QString value;
        bool operator==(const Line&) const = default;
    };

    QMap<Core::MenuBarModule, QString> compact;
    QList<Line> lines;
    QMap<Core::MenuBarModule, QList<double>> histories; // at most 20 each, within 0...1

    static constexpr int historyLength = 20;

    static MenuBarReadout build(const MenuBarSnapshot& snapshot, const QList<Core::MenuBarModule>& modules,
                                const Core::MenuBarOptions& options, TemperatureUnit unit);

    // 0.425 → "43%": rounded with halves away from zero; "—" when not finite.
    static QString percent(double fraction);
    // The newest 20, oldest first, each clamped into 0...1.
    static QList<double> recent(const QList<double>& values);
    // The battery's state in words: "Charging", "Charged", ...
    static QString stateLabel(bool isCharging, bool onAdapter, int percentage);

    bool isEmpty() const { return compact.isEmpty() && lines.isEmpty() && histories.isEmpty(); }
    bool operator==(const MenuBarReadout&) const = default;
};

} // namespace Features::MenuBar
