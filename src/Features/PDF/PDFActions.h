#pragma once

#include "Features/PDF/PDFFailure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace Features::PDF {

// The work behind the PDF verbs, read and written with qpdf: merging,
// splitting into pages, a smaller copy through Ghostscript, and every page as
// a picture through a renderer (poppler's, in `PDFPages`). Each writes beside its source under names that
// replace nothing: documents go to a hidden ".tessary-<uuid>.pdf" (`HiddenPDF`)
// made with O_EXCL in the folder of the (first) source, and are moved to their name
// (a split's pages into their folder) with RENAME_NOREPLACE; pictures and
// folders are created exclusively. Sources are never changed. Blocking, and
// meant for the PDF helper executable, since the files come from outside.
class PDFActions {
public:
    enum class ImageFormat { png, jpeg };
    // The written file or folder, or why nothing was made.
    using Outcome = std::variant<QString, PDFFailure>;
    // Writes a reduced copy of `input` to the existing empty file `output`.
    using Shrinker = std::function<bool(const QString& input, const QString& output)>;
    // Renders every page of `path` as `PDFPages::render` does.
    using Renderer = std::function<std::optional<PDFFailure>(const QString& path, ImageFormat format,
                                                             const std::function<bool(int pages)>& opened,
                                                             const std::function<bool(int index, const QByteArray&)>& page)>;

    static constexpr double exportDPI = 150;
    static constexpr int jpegQuality = 85;
    static constexpr int shrinkSeconds = 300;

    // Two files or more, every page in order, as "Merged.pdf" beside the first.
    static Outcome merge(const QStringList& paths);
    // "<name> pages/<name> page N.pdf".
    static Outcome split(const QString& path);
    // "<name> smaller.pdf", kept only when at most 0.95 of the source's size.
    static Outcome makeSmaller(const QString& path, const Shrinker& shrinker = ghostscript);
    // "<name> images/<name> page N.png" or ".jpg" at 150 dpi.
    static Outcome exportImages(const QString& path, ImageFormat format, const Renderer& renderer);

    // Ghostscript's pdfwrite: images at 144 dpi, recompressed as JPEG at quality 70.
    static bool ghostscript(const QString& input, const QString& output);
    static QStringList ghostscriptArguments(const QString& input, const QString& output);
    static bool keepsCopy(qint64 sourceBytes, qint64 copyBytes);
};

} // namespace Features::PDF
