#include "Features/PDF/PDFPages.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <variant>
#include <vector>

namespace Features::PDF {

namespace {

// What cannot be read, and what is locked or encrypted.
std::variant<std::unique_ptr<Poppler::Document>, PDFFailure> openPDFPages(const QString& path)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document)
        return PDFFailure{PDFFailure::Kind::unreadable, QFileInfo(path).fileName()};
    if (document->isLocked() || document->isEncrypted())
        return PDFFailure{PDFFailure::Kind::locked, QFileInfo(path).fileName()};
    return document;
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

std::optional<PDFFailure> PDFPages::render(const QString& path, PDFActions::ImageFormat format, const Opened& opened,
                                           const Page& page)
{
    auto first = openPDFPages(path);
    if (auto* failure = std::get_if<PDFFailure>(&first))
        return *failure;
    const int count = std::get<std::unique_ptr<Poppler::Document>>(first)->numPages();
    if (!opened(count))
        return PDFFailure{PDFFailure::Kind::writeFailed};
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
            const std::unique_ptr<Poppler::Page> source = document->page(index);
            const QImage image = source ? renderPDFPage(*source, PDFActions::exportDPI) : QImage();
            const std::optional<QByteArray> data = image.isNull() ? std::nullopt : encodePDFImage(image, format);
            if (!data || !page(index, *data))
                failed = true;
        }
    };
    std::vector<std::thread> threads;
    for (int worker = 1; worker < workers; ++worker)
        threads.emplace_back(work, Poppler::Document::load(path));
    work(std::move(std::get<std::unique_ptr<Poppler::Document>>(first)));
    for (std::thread& thread : threads)
        thread.join();
    if (failed)
        return PDFFailure{PDFFailure::Kind::writeFailed};
    return std::nullopt;
}

int PDFPages::probe(const QByteArray& bytes, double dpi, int pages)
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
