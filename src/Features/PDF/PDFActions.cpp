#include "Features/PDF/PDFActions.h"

#include "Base/Files/FreeName.h"
#include "Base/Process/Subprocess.h"
#include "Features/PDF/HiddenPDF.h"
#include "Features/PDF/QpdfDocuments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::PDF {

namespace {

using Base::FreeName;

QString pdfFileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString pdfBaseName(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

QString pdfFolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}



// An empty file made with O_EXCL, or -1.
int createHiddenPDF(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

void removePDFQuietly(const QString& path)
{
    ::unlink(QFile::encodeName(path).constData());
}

int renamePDFNoReplace(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE)
        == 0)
        return 0;
    return errno;
}

PDFActions::Outcome placeHiddenPDF(const QString& hidden, const QString& folder, const QString& name)
{
    const FreeName::Outcome placed =
        FreeName::place(folder, name, true, [&](const QString& path) { return renamePDFNoReplace(hidden, path); });
    if (placed.path)
        return *placed.path;
    removePDFQuietly(hidden);
    return PDFFailure{PDFFailure::Kind::noFreeName};
}

// Writes a document hidden in `hiddenFolder`, then moves it to the first
// free name in `folder` (the same or one below it, on the same disk).
PDFActions::Outcome writeHiddenPDF(const QpdfDocuments::Write& write, const QString& hiddenFolder, const QString& folder,
                                   const QString& name)
{
    const QString hidden = HiddenPDF::pathIn(hiddenFolder);
    const int descriptor = createHiddenPDF(hidden);
    if (descriptor < 0)
        return PDFFailure{PDFFailure::Kind::writeFailed};
    const bool written = write(descriptor);
    if (::close(descriptor) != 0 || !written) {
        removePDFQuietly(hidden);
        return PDFFailure{PDFFailure::Kind::writeFailed};
    }
    return placeHiddenPDF(hidden, folder, name);
}

PDFFailure pdfFailureOf(QpdfDocuments::Problem problem, const QString& path)
{
    switch (problem) {
    case QpdfDocuments::Problem::unreadable:
        return {PDFFailure::Kind::unreadable, pdfFileName(path)};
    case QpdfDocuments::Problem::locked:
        return {PDFFailure::Kind::locked, pdfFileName(path)};
    case QpdfDocuments::Problem::none:
    case QpdfDocuments::Problem::writeFailed:
        break;
    }
    return {PDFFailure::Kind::writeFailed};
}

// "<base> pages" or "<base> images" beside the source, numbered after the whole name.
std::optional<QString> makePDFResultFolder(const QString& source, const QString& suffix)
{
    return FreeName::place(pdfFolderOf(source), pdfBaseName(source) + suffix, false, [](const QString& path) {
               return ::mkdir(QFile::encodeName(path).constData(), 0755) == 0 ? 0 : errno;
           }).path;
}

} // namespace

PDFActions::Outcome PDFActions::merge(const QStringList& paths)
{
    if (paths.size() < 2)
        return PDFFailure{PDFFailure::Kind::needsTwo};
    std::optional<Outcome> written;
    const auto [problem, index] = QpdfDocuments::merge(paths, [&](const QpdfDocuments::Write& write) {
        written = writeHiddenPDF(write, pdfFolderOf(paths.first()), pdfFolderOf(paths.first()), QStringLiteral("Merged.pdf"));
        return true;
    });
    if (problem != QpdfDocuments::Problem::none)
        return pdfFailureOf(problem, paths.at(index));
    return written.value_or(PDFFailure{PDFFailure::Kind::writeFailed});
}

PDFActions::Outcome PDFActions::split(const QString& path)
{
    std::optional<QString> folder;
    std::optional<PDFFailure> failed;
    const QString base = pdfBaseName(path);
    const QpdfDocuments::Problem problem = QpdfDocuments::split(
        path,
        [&] {
            folder = makePDFResultFolder(path, QStringLiteral(" pages"));
            return folder.has_value();
        },
        [&](int index, const QpdfDocuments::Write& write) {
            // Hidden beside the source, where a sweep after a killed job looks.
            const Outcome page = writeHiddenPDF(write, pdfFolderOf(path), *folder,
                                                base + QStringLiteral(" page ") + QString::number(index + 1) + QStringLiteral(".pdf"));
            if (const PDFFailure* failure = std::get_if<PDFFailure>(&page))
                failed = *failure;
            return !failed;
        });
    if (failed)
        return *failed;
    if (problem != QpdfDocuments::Problem::none)
        return pdfFailureOf(problem, path);
    return *folder;
}

PDFActions::Outcome PDFActions::makeSmaller(const QString& path, const Shrinker& shrinker)
{
    if (const QpdfDocuments::Problem problem = QpdfDocuments::check(path); problem != QpdfDocuments::Problem::none)
        return pdfFailureOf(problem, path);
    const QString folder = pdfFolderOf(path);
    const QString hidden = HiddenPDF::pathIn(folder);
    const int descriptor = createHiddenPDF(hidden);
    if (descriptor < 0)
        return PDFFailure{PDFFailure::Kind::writeFailed};
    ::close(descriptor);
    if (!shrinker(path, hidden)) {
        removePDFQuietly(hidden);
        return PDFFailure{PDFFailure::Kind::writeFailed};
    }
    if (!keepsCopy(QFileInfo(path).size(), QFileInfo(hidden).size())) {
        removePDFQuietly(hidden);
        return PDFFailure{PDFFailure::Kind::notSmaller};
    }
    return placeHiddenPDF(hidden, folder, pdfBaseName(path) + QStringLiteral(" smaller.pdf"));
}

PDFActions::Outcome PDFActions::exportImages(const QString& path, ImageFormat format, const Renderer& renderer)
{
    std::optional<QString> folder;
    const QString base = pdfBaseName(path);
    const QString extension = format == ImageFormat::png ? QStringLiteral("png") : QStringLiteral("jpg");
    const std::optional<PDFFailure> failure = renderer(
        path, format,
        [&](int) {
            folder = makePDFResultFolder(path, QStringLiteral(" images"));
            return folder.has_value();
        },
        [&](int index, const QByteArray& picture) {
            return FreeName::place(*folder, base + QStringLiteral(" page ") + QString::number(index + 1) + u'.' + extension,
                                   true, [&](const QString& target) { return FreeName::createWith(target, picture); })
                .path.has_value();
        });
    if (failure)
        return *failure;
    return *folder;
}

QStringList PDFActions::ghostscriptArguments(const QString& input, const QString& output)
{
    // Ghostscript reads "%" in an output name as a page-number format.
    QString target = output;
    target.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return {QStringLiteral("-dSAFER"),
            QStringLiteral("-dBATCH"),
            QStringLiteral("-dNOPAUSE"),
            QStringLiteral("-dQUIET"),
            QStringLiteral("-sDEVICE=pdfwrite"),
            QStringLiteral("-dDownsampleColorImages=true"),
            QStringLiteral("-dColorImageDownsampleType=/Bicubic"),
            QStringLiteral("-dColorImageResolution=144"),
            QStringLiteral("-dColorImageDownsampleThreshold=1.0"),
            QStringLiteral("-dDownsampleGrayImages=true"),
            QStringLiteral("-dGrayImageDownsampleType=/Bicubic"),
            QStringLiteral("-dGrayImageResolution=144"),
            QStringLiteral("-dGrayImageDownsampleThreshold=1.0"),
            QStringLiteral("-dAutoFilterColorImages=false"),
            QStringLiteral("-dColorImageFilter=/DCTEncode"),
            QStringLiteral("-dAutoFilterGrayImages=false"),
            QStringLiteral("-dGrayImageFilter=/DCTEncode"),
            QStringLiteral("-sOutputFile=") + target,
            // JPEG quality 70: the standard tables scaled by (200 - 2 × 70) / 100.
            QStringLiteral("-c"),
            QStringLiteral("<< /ColorImageDict << /QFactor 0.6 /Blend 1 /HSamples [2 1 1 2] /VSamples [2 1 1 2] >> "
                           "/GrayImageDict << /QFactor 0.6 /Blend 1 /HSamples [2 1 1 2] /VSamples [2 1 1 2] >> >> "
                           "setdistillerparams"),
            QStringLiteral("-f"),
            input};
}

bool PDFActions::ghostscript(const QString& input, const QString& output)
{
    // In the helper's own process group, so that ending the helper's group ends it too.
    const std::optional<Base::Subprocess::Output> ran =
        Base::Subprocess::run(QStringLiteral("/usr/bin/gs"), ghostscriptArguments(QFileInfo(input).absoluteFilePath(), output),
                              shrinkSeconds, Base::Subprocess::RunOptions{.environment = std::nullopt, .outputCap = Base::Subprocess::defaultOutputCap, .inCallersGroup = true, .stop = nullptr});
    return ran && ran->status == 0;
}

bool PDFActions::keepsCopy(qint64 sourceBytes, qint64 copyBytes)
{
    // copy ≤ 0.95 × source, in whole numbers.
    return sourceBytes > 0 && copyBytes > 0 && copyBytes * 100 <= sourceBytes * 95;
}

} // namespace Features::PDF
