#pragma once

#include <QString>
#include <QStringList>

namespace Features::PDF {

// The PDF helper executable's side of a job (the app's side is
// `PDFHelper`): its address space held to 2 GiB, the job run, its one line
// printed. Pictures are rendered by the module beside the helper, opened
// only for them, so a merge or a split never loads poppler.
class PDFJob {
public:
    static constexpr const char* executableName = "tessary-pdf-job";
    static constexpr const char* pagesModuleName = "tessary-pdf-pages.so";
    // The module's entry, with `PDFPages::render`'s arguments and its outcome last.
    static constexpr const char* pagesEntry = "tessary_pdf_render";

    // `arguments` are PDFHelper::argument, the job's word and the paths;
    // `folder` holds the pages module. The process's exit code.
    static int main(const QStringList& arguments, const QString& folder);
};

} // namespace Features::PDF
