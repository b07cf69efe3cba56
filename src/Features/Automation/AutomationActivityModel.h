#pragma once

#include "Features/Automation/Running/AutomationRun.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QUuid>

namespace Features::Automation {

// The lines of the activity log, one entry per run of the engine's log in
// its order; the view updates an entry in place by its id.
class AutomationActivityModel {
public:
    enum class Icon { warning, finished, skipped, running };
    struct Line {
        bool failed = false;
        QString summary;
        QString detail; // the failure, else the note
        bool operator==(const Line&) const = default;
    };
    struct Entry {
        QUuid id;
        Icon icon = Icon::running;
        QString ruleName;
        QString cause;
        QString time;
        QList<Line> lines;
        QString status; // "Skipped: …" or "Running"; empty once finished
        bool operator==(const Entry&) const = default;
    };

    static Entry entry(const AutomationRun& run, const QLocale& locale = QLocale());
    static QList<Entry> entries(const QList<AutomationRun>& log, const QLocale& locale = QLocale());
    static QString emptyText() { return QStringLiteral("Nothing has run yet."); }
};

} // namespace Features::Automation
