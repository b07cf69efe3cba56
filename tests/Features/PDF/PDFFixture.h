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
