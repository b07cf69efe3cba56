#include "FuzzTarget.h"

#include "Features/PDF/PDFPages.h"

// A PDF from outside, read as the PDF helper reads it: opened, its pages
// counted, the first few rendered (small, so a fuzzed page size stays cheap).
TESSARY_FUZZ_TARGET(PdfOpen)
{
    const int rendered = Features::PDF::PDFPages::probe(fuzzBytes(data, size), 18, 3);
    if (rendered > 3)
        __builtin_trap();
    return 0;
}
