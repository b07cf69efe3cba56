#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Snippets {

struct AlfredImportItem;
struct AlfredImportPlan;

// What the import sheet says about a plan: its summary lines, one row per
// item and its Import button.
class AlfredImportSummary {
public:
    enum class Tone { green, orange, secondary };

    struct Line {
        QString text;
        QString symbol;
        Tone tone;
        bool operator==(const Line&) const = default;
    };

    struct Row {
        QString symbol;
        Tone tone;
        // The trigger, or "no trigger".
        QString trigger;
        QString name;
        // On one line: line feeds become spaces.
        QString expansion;
        std::optional<QString> reason;
        // "Typed as written: " and the kept placeholders.
        std::optional<QString> keptPlaceholders;
        bool operator==(const Row&) const = default;
    };

    static QList<Line> lines(const AlfredImportPlan& plan);
    static Row row(const AlfredImportItem& item);
    // "Import N", or "Nothing to Import" when nothing would be added.
    static QString importTitle(const AlfredImportPlan& plan);
    static bool canImport(const AlfredImportPlan& plan);

    static inline const QString title = QStringLiteral("Import Alfred Snippets");
    static inline const QString note =
        QStringLiteral("Alfred's names are not kept; Tessary's snippets are known by their trigger. Nothing in the file is run.");
};

} // namespace Features::Snippets
