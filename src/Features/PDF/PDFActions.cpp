#include "Features/PDF/PDFActions.h"

#include "Base/Process/Subprocess.h"
#include "Features/FileOperations/FreeName.h"
#include "Features/PDF/QpdfDocuments.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::PDF {

namespace {

using FileOperations::FreeName;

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

// poppler's reading: what cannot be read, and what is locked or encrypted.
std::variant<std::unique_ptr<Poppler::Document>, PDFFailure> openPDF(const QString& path)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document)
        return PDFFailure{PDFFailure::Kind::unreadable, pdfFileName(path)};
    if (document->isLocked() || document->isEncrypted())
        return PDFFailure{PDFFailure::Kind::locked, pdfFileName(path)};
    return document;
}

QString hiddenPDFPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral(".tessary-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                                 + QStringLiteral(".pdf"));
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

// Writes a document hidden, then moves it to the first free name.
PDFActions::Outcome writeHiddenPDF(const QpdfDocuments::Write& write, const QString& folder, const QString& name)
{
    const QString hidden = hiddenPDFPath(folder);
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

QImage renderPDFPage(const Poppler::Page& page, double dpi)
{
    QImage image = page.renderToImage(dpi, dpi);
    if (image.isNull())
        return image;
    // White paper without alpha, as the page is printed.
    return image.convertToFormat(QImage::Format_RGB32);
}

std::optional<QByteArray> encodePDFImage(QImage image, PDFActions::ImageFormat format)
{
    const int dotsPerMetre = qRound(PDFActions::exportDPI / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == PDFActions::ImageFormat::png ? "png" : "jpeg");
    if (format == PDFActions::ImageFormat::jpeg)
        writer.setQuality(PDFActions::jpegQuality);
    if (!writer.write(image))
        return std::nullopt;
    return data;
}

void setPDFRenderHints(Poppler::Document& document)
{
    document.setRenderHint(Poppler::Document::Antialiasing);
    document.setRenderHint(Poppler::Document::TextAntialiasing);
}

} // namespace

PDFActions::Outcome PDFActions::merge(const QStringList& paths)
{
    if (paths.size() < 2)
        return PDFFailure{PDFFailure::Kind::needsTwo};
    std::optional<Outcome> written;
    const auto [problem, index] = QpdfDocuments::merge(paths, [&](const QpdfDocuments::Write& write) {
        written = writeHiddenPDF(write, pdfFolderOf(paths.first()), QStringLiteral("Merged.pdf"));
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
            const Outcome page = writeHiddenPDF(
                write, *folder, base + QStringLiteral(" page ") + QString::number(index + 1) + QStringLiteral(".pdf"));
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
    auto opened = openPDF(path);
    if (auto* failure = std::get_if<PDFFailure>(&opened))
        return *failure;
    const QString folder = pdfFolderOf(path);
    const QString hidden = hiddenPDFPath(folder);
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

PDFActions::Outcome PDFActions::exportImages(const QString& path, ImageFormat format)
{
    auto opened = openPDF(path);
    if (auto* failure = std::get_if<PDFFailure>(&opened))
        return *failure;
    const int count = std::get<std::unique_ptr<Poppler::Document>>(opened)->numPages();
    const std::optional<QString> folder = makePDFResultFolder(path, QStringLiteral(" images"));
    if (!folder)
        return PDFFailure{PDFFailure::Kind::writeFailed};
    const QString base = pdfBaseName(path);
    const QString extension = format == ImageFormat::png ? QStringLiteral("png") : QStringLiteral("jpg");
    // Pages are rendered side by side, each worker with a document of its
    // own (poppler's are not shared between threads).
    const int workers = std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(4, std::max(count, 1)));
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&](std::unique_ptr<Poppler::Document> document) {
        if (!document) {
            failed = true;
            return;
        }
        setPDFRenderHints(*document);
        for (int index = next++; index < count && !failed; index = next++) {
            const std::unique_ptr<Poppler::Page> page = document->page(index);
            const QImage image = page ? renderPDFPage(*page, exportDPI) : QImage();
            const std::optional<QByteArray> data = image.isNull() ? std::nullopt : encodePDFImage(image, format);
            const bool written =
                data
                && FreeName::place(*folder,
                                   base + QStringLiteral(" page ") + QString::number(index + 1) + u'.' + extension, true,
                                   [&](const QString& target) { return FreeName::createWith(target, *data); })
                       .path;
            if (!written)
                failed = true;
        }
    };
    std::vector<std::thread> threads;
    for (int worker = 1; worker < workers; ++worker)
        threads.emplace_back(work, Poppler::Document::load(path));
    work(std::move(std::get<std::unique_ptr<Poppler::Document>>(opened)));
    for (std::thread& thread : threads)
        thread.join();
    if (failed)
        return PDFFailure{PDFFailure::Kind::writeFailed};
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
    const std::optional<Base::Subprocess::Output> ran = Base::Subprocess::run(
        QStringLiteral("/usr/bin/gs"), ghostscriptArguments(QFileInfo(input).absoluteFilePath(), output), shrinkSeconds);
    return ran && ran->status == 0;
}

bool PDFActions::keepsCopy(qint64 sourceBytes, qint64 copyBytes)
{
    // copy ≤ 0.95 × source, in whole numbers.
    return sourceBytes > 0 && copyBytes > 0 && copyBytes * 100 <= sourceBytes * 95;
}

int PDFActions::probe(const QByteArray& bytes, double dpi, int pages)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document)
        return -1;
    if (document->isLocked() || document->isEncrypted())
        return 0;
    const int count = std::min(document->numPages(), pages);
    int rendered = 0;
    for (int index = 0; index < count; ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (page && !renderPDFPage(*page, dpi).isNull())
            ++rendered;
    }
    return rendered;
}

} // namespace Features::PDF
