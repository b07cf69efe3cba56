#include "Features/PDF/PDFActions.h"

#include "Base/Process/Subprocess.h"
#include "Features/FileOperations/FreeName.h"

#include <poppler/qt6/poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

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

std::unique_ptr<QPDF> readPDF(const QString& path)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    try {
        pdf->processFile(QFile::encodeName(path).constData());
    } catch (const std::exception&) {
        return nullptr;
    }
    return pdf;
}

QString hiddenPDFPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral(".tessary-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                                 + QStringLiteral(".pdf"));
}

// An empty file made with O_EXCL, or -1.
int createHidden(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

void removeQuietly(const QString& path)
{
    ::unlink(QFile::encodeName(path).constData());
}

int renameNoReplace(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE)
        == 0)
        return 0;
    return errno;
}

PDFActions::Outcome placeHidden(const QString& hidden, const QString& folder, const QString& name)
{
    const FreeName::Outcome placed =
        FreeName::place(folder, name, true, [&](const QString& path) { return renameNoReplace(hidden, path); });
    if (placed.path)
        return *placed.path;
    removeQuietly(hidden);
    return PDFFailure{PDFFailure::Kind::noFreeName};
}

// Writes the document hidden, then moves it to the first free name.
PDFActions::Outcome writePDF(QPDF& pdf, const QString& folder, const QString& name)
{
    const QString hidden = hiddenPDFPath(folder);
    const int descriptor = createHidden(hidden);
    if (descriptor < 0)
        return PDFFailure{PDFFailure::Kind::writeFailed};
    FILE* file = ::fdopen(descriptor, "wb");
    if (!file) {
        ::close(descriptor);
        removeQuietly(hidden);
        return PDFFailure{PDFFailure::Kind::writeFailed};
    }
    try {
        QPDFWriter writer(pdf, "result", file, true);
        writer.write();
    } catch (const std::exception&) {
        removeQuietly(hidden);
        return PDFFailure{PDFFailure::Kind::writeFailed};
    }
    return placeHidden(hidden, folder, name);
}

// "<base> pages" or "<base> images" beside the source, numbered after the whole name.
std::optional<QString> makeFolder(const QString& source, const QString& suffix)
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
    // Every source is read before anything is written.
    std::vector<std::unique_ptr<QPDF>> sources;
    for (const QString& path : paths) {
        auto opened = openPDF(path);
        if (auto* failure = std::get_if<PDFFailure>(&opened))
            return *failure;
        std::unique_ptr<QPDF> pdf = readPDF(path);
        if (!pdf)
            return PDFFailure{PDFFailure::Kind::unreadable, pdfFileName(path)};
        sources.push_back(std::move(pdf));
    }
    QPDF merged;
    merged.setSuppressWarnings(true);
    try {
        merged.emptyPDF();
        QPDFPageDocumentHelper pages(merged);
        for (const std::unique_ptr<QPDF>& source : sources) {
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                pages.addPage(page, false);
        }
    } catch (const std::exception&) {
        return PDFFailure{PDFFailure::Kind::unreadable, pdfFileName(paths.first())};
    }
    return writePDF(merged, pdfFolderOf(paths.first()), QStringLiteral("Merged.pdf"));
}

PDFActions::Outcome PDFActions::split(const QString& path)
{
    auto opened = openPDF(path);
    if (auto* failure = std::get_if<PDFFailure>(&opened))
        return *failure;
    std::unique_ptr<QPDF> source = readPDF(path);
    if (!source)
        return PDFFailure{PDFFailure::Kind::unreadable, pdfFileName(path)};
    std::vector<QPDFPageObjectHelper> pages;
    try {
        pages = QPDFPageDocumentHelper(*source).getAllPages();
    } catch (const std::exception&) {
        return PDFFailure{PDFFailure::Kind::unreadable, pdfFileName(path)};
    }
    const std::optional<QString> folder = makeFolder(path, QStringLiteral(" pages"));
    if (!folder)
        return PDFFailure{PDFFailure::Kind::writeFailed};
    const QString base = pdfBaseName(path);
    for (std::size_t index = 0; index < pages.size(); ++index) {
        QPDF single;
        single.setSuppressWarnings(true);
        try {
            single.emptyPDF();
            QPDFPageDocumentHelper(single).addPage(pages[index], false);
        } catch (const std::exception&) {
            return PDFFailure{PDFFailure::Kind::writeFailed};
        }
        const Outcome written =
            writePDF(single, *folder, base + QStringLiteral(" page ") + QString::number(index + 1) + QStringLiteral(".pdf"));
        if (std::holds_alternative<PDFFailure>(written))
            return written;
    }
    return *folder;
}

PDFActions::Outcome PDFActions::makeSmaller(const QString& path, const Shrinker& shrinker)
{
    auto opened = openPDF(path);
    if (auto* failure = std::get_if<PDFFailure>(&opened))
        return *failure;
    const QString folder = pdfFolderOf(path);
    const QString hidden = hiddenPDFPath(folder);
    const int descriptor = createHidden(hidden);
    if (descriptor < 0)
        return PDFFailure{PDFFailure::Kind::writeFailed};
    ::close(descriptor);
    if (!shrinker(path, hidden)) {
        removeQuietly(hidden);
        return PDFFailure{PDFFailure::Kind::writeFailed};
    }
    if (!keepsCopy(QFileInfo(path).size(), QFileInfo(hidden).size())) {
        removeQuietly(hidden);
        return PDFFailure{PDFFailure::Kind::notSmaller};
    }
    return placeHidden(hidden, folder, pdfBaseName(path) + QStringLiteral(" smaller.pdf"));
}

PDFActions::Outcome PDFActions::exportImages(const QString& path, ImageFormat format)
{
    auto opened = openPDF(path);
    if (auto* failure = std::get_if<PDFFailure>(&opened))
        return *failure;
    const int count = std::get<std::unique_ptr<Poppler::Document>>(opened)->numPages();
    const std::optional<QString> folder = makeFolder(path, QStringLiteral(" images"));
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
