#pragma once

#include <QString>
#include <QStringList>

namespace Features::PDF {

// The hidden ".tessary-<uuid>.pdf" a PDF job writes a document to before it
// moves it to its name: made in the folder of the job's first source, so
// that the app, which records that folder while the job runs, knows where a
// killed job left one.
class HiddenPDF {
public:
    // A new such name in `folder`.
    static QString pathIn(const QString& folder);
    // The folder a job on `paths` makes them in.
    static QString folderFor(const QStringList& paths);
    static bool isName(const QString& name);
};

} // namespace Features::PDF
