// The pages module's one entry: the PDF helper opens this module beside it
// only to render pages, so that poppler and Qt's picture side load for
// exports alone.
#include "Features/PDF/PDFPages.h"

extern "C" __attribute__((visibility("default"))) void
tessary_pdf_render(const QString& path, int format, const std::function<bool(int)>& opened,
                   const std::function<bool(int, const QByteArray&)>& page,
                   std::optional<Features::PDF::PDFFailure>* outcome)
{
    *outcome = Features::PDF::PDFPages::render(path, Features::PDF::PDFActions::ImageFormat(format), opened, page);
}
