#pragma once

#include "Features/PDF/PDFActions.h"
#include "Features/PDF/PDFFailure.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace Features::PDF {

// A PDF's pages as pictures, read with poppler. Only the PDF helper reaches
// it, through the module it opens for pictures (so a merge or a split never
// loads poppler), and the tests and fuzzing link it directly.
class PDFPages {
public:
    // Told once the document opened, before any page; false stops there.
    using Opened = std::function<bool(int pages)>;
    // A page's index and its encoded picture, from several threads at once;
    // false stops the rest.
    using Page = std::function<bool(int index, const QByteArray& picture)>;

    // Every page at 150 dpi with its rotation, PNG or JPEG at quality 85,
    // 150 dpi written in. Nothing when every page was handed on.
    static std::optional<PDFFailure> render(const QString& path, PDFActions::ImageFormat format, const Opened& opened,
                                            const Page& page);
    // Opens a document held in memory, counts its pages and renders at most
    // `pages` of them at `dpi`: the helper's reading path, for fuzzing.
    // The number of pages rendered, or -1 when it did not open.
    static int probe(const QByteArray& bytes, double dpi, int pages);
};

} // namespace Features::PDF
