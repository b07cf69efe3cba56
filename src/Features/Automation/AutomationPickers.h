#pragma once

#include "Core/Applications/LaunchableApp.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

namespace Features::Automation {

// What the editors' small controls read and write, without widgets: the
// app and display lists, the weekday toggle, percent rounding, minutes of
// the day as a clock time, and the port, keyword and keep-awake inputs.
class AutomationPickers {
public:
    struct KeepAwakeChoice {
        QString label;
        int minutes = 0; // 0: until switched off
    };

    // Apps that have a desktop-file id, in the index's order.
    static QList<Core::LaunchableApp> apps(const QList<Core::LaunchableApp>& index);
    // Distinct names in code-point order.
    static QStringList displays(const QStringList& names);
    // Removes every copy of a chosen day; otherwise adds it and sorts.
    static QList<int> toggled(QList<int> days, int day);
    // Very short day names, Sunday first.
    static QStringList weekdaySymbols(const QLocale& locale);
    static int roundedPercent(double value);
    // The clock time of minutes since midnight today; one that does not
    // exist today (out of range, or skipped by a clock change) reads `now`.
    static QTime clockTime(int minutes, const QDateTime& now);
    static int minutes(const QTime& time);
    // Numeric characters kept; only 1 to 65535 written in 0-9 is a port.
    static std::optional<int> port(const QString& typed);
    // Lower-cased, a-z and 0-9 kept, the first 20.
    static QString keyword(const QString& typed);
    static const QList<KeepAwakeChoice>& keepAwakeChoices();
    static QString keepAwakeLabel(int minutes);
};

} // namespace Features::Automation
