#include "Features/PDF/QpdfDocuments.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

namespace Features::PDF {

namespace {

std::pair<std::unique_ptr<QPDF>, QpdfDocuments::Problem> readWithQpdf(const QString& path)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    try {
        pdf->processFile(QFile::encodeName(path).constData());
    } catch (const QPDFExc& error) {
        return {nullptr, error.getErrorCode() == qpdf_e_password ? QpdfDocuments::Problem::locked
                                                                  : QpdfDocuments::Problem::unreadable};
    } catch (const std::exception&) {
        return {nullptr, QpdfDocuments::Problem::unreadable};
    }
    // Encrypted even though it opens without a password: left alone all the same.
    if (pdf->isEncrypted())
        return {nullptr, QpdfDocuments::Problem::locked};
    return {std::move(pdf), QpdfDocuments::Problem::none};
}

QpdfDocuments::Write writerOf(QPDF& pdf)
{
    return [&pdf](int descriptor) {
        const int own = ::dup(descriptor);
        FILE* file = own < 0 ? nullptr : ::fdopen(own, "wb");
        if (!file) {
            if (own >= 0)
                ::close(own);
            return false;
        }
        try {
            QPDFWriter writer(pdf, "result", file, true);
            writer.write();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    };
}

} // namespace

QpdfDocuments::Problem QpdfDocuments::check(const QString& path)
{
    return readWithQpdf(path).second;
}

std::pair<QpdfDocuments::Problem, int> QpdfDocuments::merge(const QStringList& paths,
                                                            const std::function<bool(const Write&)>& output)
{
    std::vector<std::unique_ptr<QPDF>> sources;
    for (int index = 0; index < paths.size(); ++index) {
        auto [pdf, problem] = readWithQpdf(paths.at(index));
        if (problem != Problem::none)
            return {problem, index};
        sources.push_back(std::move(pdf));
    }
    QPDF merged;
    merged.setSuppressWarnings(true);
    try {
        merged.emptyPDF();
        QPDFPageDocumentHelper pages(merged);
        for (std::size_t index = 0; index < sources.size(); ++index) {
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*sources[index]).getAllPages())
                pages.addPage(page, false);
        }
    } catch (const std::exception&) {
        return {Problem::unreadable, 0};
    }
    return {output(writerOf(merged)) ? Problem::none : Problem::writeFailed, 0};
}

QpdfDocuments::Problem QpdfDocuments::split(const QString& path, const std::function<bool()>& opened,
                                            const std::function<bool(int, const Write&)>& page)
{
    auto [source, problem] = readWithQpdf(path);
    if (problem != Problem::none)
        return problem;
    std::vector<QPDFPageObjectHelper> pages;
    try {
        pages = QPDFPageDocumentHelper(*source).getAllPages();
    } catch (const std::exception&) {
        return Problem::unreadable;
    }
    if (!opened())
        return Problem::writeFailed;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        QPDF single;
        single.setSuppressWarnings(true);
        try {
            single.emptyPDF();
            QPDFPageDocumentHelper(single).addPage(pages[index], false);
        } catch (const std::exception&) {
            return Problem::writeFailed;
        }
        if (!page(int(index), writerOf(single)))
            return Problem::writeFailed;
    }
    return Problem::none;
}

} // namespace Features::PDF
