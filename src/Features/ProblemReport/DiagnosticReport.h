#pragma once

#include "Base/Log/LogEntry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace Features::ProblemReport {

// The plain-text problem report: what the person wrote, a few facts about
// the computer and the program, and the program's own recent log. Nothing
// here sends anything anywhere.
class DiagnosticReport {
public:
    struct Facts {
        // "2.3 (230)"; "dev" and "?" stand in for a missing version or build.
        QString appVersion;
        // The distribution and its version ("Debian GNU/Linux 12 (bookworm)").
        QString system;
        QString model;
        QString chip;
        // The installed memory as the System page shows it ("24 GB").
        QString memory;
        QStringList sections;
        QStringList controlsOn;
        // The alerts the person switched on: what they would warn of, not
        // what is so.
        QStringList alertsOn = {};

        bool operator==(const Facts&) const = default;
    };

    static QString appVersion(const std::optional<QString>& version, const std::optional<QString>& build);
    // One line per entry, the last `maximumLines` of them.
    static QString logText(const QList<Base::LogEntry>& entries, int maximumLines);
    // The home folder as "~" wherever it is a whole path component.
    static QString redact(const QString& text, const QString& home);
    // No log: the report has no log part.
    static QString compose(const QString& description, const Facts& facts, const std::optional<QString>& log,
                           const QString& home);
};

} // namespace Features::ProblemReport
