#pragma once

#include "Features/PDF/PDFActions.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Base {
class RunStop;
}

namespace Features::PDF {

// PDFs come from outside, so each job runs in a helper process: the PDF
// helper executable beside the program (`PDFJob`), started with `argument`,
// the job's word and its paths as arguments, its address space held to 2 GiB
// and killed after 300 s. A file that crashes or hangs the reader only fails
// its own job ("… could not be read as a PDF"). The helper prints one line:
// "made", a tab and the path, or "failed", a tab, the failure's word, a tab
// and the file's name.
class PDFHelper {
public:
    enum class Job { merge, split, makeSmaller, exportPNG, exportJPEG };

    static constexpr const char* argument = "--pdf-job";
    static constexpr double timeLimit = 300;
    static constexpr long long addressSpaceLimit = 2LL * 1024 * 1024 * 1024;

    static QString word(Job job);
    static std::optional<Job> jobOf(const QString& word);

    // The helper executable beside the running program.
    static QString besideProgram();
    // The job's outcome as the helper's line says it.
    static QString line(const PDFActions::Outcome& outcome);
    // The caller's side: starts `executable` and reads its line; a helper
    // that fails, crashes or runs out of time is the first file unreadable.
    // `stop` ends the helper with its own tools (Ghostscript), as a quit must.
    static PDFActions::Outcome run(const QString& executable, Job job, const QStringList& paths,
                                   double limit = timeLimit, Base::RunStop* stop = nullptr);
    static std::optional<PDFActions::Outcome> read(const QByteArray& line);
};

} // namespace Features::PDF
