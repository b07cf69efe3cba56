#pragma once

#include <QByteArray>
#include <QString>

// Small PDFs the tests write themselves: `pages` pages of 200 × 100 points,
// each with a filled square, optionally rotated, padded with a trailing
// comment to `padTo` bytes.
QByteArray pdfDocument(int pages, int rotate = 0, qsizetype padTo = 0);
bool writePDFFixture(const QString& path, int pages, int rotate = 0, qsizetype padTo = 0);
// A copy of `source` locked with a user password by qpdf; false without qpdf.
bool lockWithQpdf(const QString& source, const QString& locked);
// A document Ghostscript takes minutes to make smaller: `pages` pages, each
// drawing a 3000 × 3000 picture of its own (the same bytes, compressed) that
// it scales down.
bool writeSlowToShrinkPDF(const QString& path, int pages);
