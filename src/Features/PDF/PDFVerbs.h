#pragma once

#include "Features/PDF/PDFActions.h"
#include "Features/PDF/PDFHelper.h"
#include "Shell/Palette/Action.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

namespace Features::PDF {

// The verbs the palette adds to files when every one of them is a PDF:
// merge (two or more), split, make smaller, and export the pages as PNG or
// JPEG; and how a run of them is reported. Pure.
class PDFVerbs {
public:
    // One press of a verb: its progress word, its jobs (one list of paths
    // each) and the job they all run.
    struct Request {
        QString progressWord;
        QList<QStringList> jobs;
        PDFHelper::Job job;
    };
    using Run = std::function<void(const Request&)>;

    // Empty unless every path's extension is a PDF's.
    static QList<Shell::ActionAlternate> verbs(const QStringList& paths, const Run& run);
    static bool allPDF(const QStringList& paths);
    // The search words of each verb, by its symbol.
    static const QHash<QString, QStringList>& keywords();

    // What the overlay and the log say once every job is done.
    struct Report {
        QString message;
        QString symbol;
        bool isError = false;
        QString logLine;
        QStringList results; // shown in the file manager
    };
    static Report report(const QString& progressWord, const QList<PDFActions::Outcome>& outcomes, qint64 milliseconds);
};

} // namespace Features::PDF
